// The hardware layer's ini reader on any file content: loaded from a file as
// it is in use, then every section and key read back and the whole dumped.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "vyrhal_iniparser.h"
#include "scratch_file.h"

namespace {

int quiet(const char*, ...) {
    return 0;
}

const std::string& iniPath() {
    static const std::string path = [] {
        vyrhalxx_iniparser_set_error_callback(quiet);
        return scratchDir("ini", false) + "/sys.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = iniPath();
    if (!writeScratch(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    dictionary* d = vyrhalxx_iniparser_load(path.c_str());
    if (d == nullptr) {
        return 0;
    }
    int sections = vyrhalxx_iniparser_getnsec(d);
    for (int i = 0; i < sections; ++i) {
        const char* sec = vyrhalxx_iniparser_getsecname(d, i);
        if (sec == nullptr) {
            continue;
        }
        int n = vyrhalxx_iniparser_getsecnkeys(d, sec);
        std::vector<const char*> keys(n > 0 ? static_cast<size_t>(n) : 1);
        if (n > 0 && vyrhalxx_iniparser_getseckeys(d, sec, keys.data()) != nullptr) {
            for (int k = 0; k < n; ++k) {
                (void)vyrhalxx_iniparser_getstring(d, keys[k], nullptr);
                (void)vyrhalxx_iniparser_getint(d, keys[k], 0);
                (void)vyrhalxx_iniparser_getdouble(d, keys[k], 0.0);
                (void)vyrhalxx_iniparser_getboolean(d, keys[k], 0);
            }
        }
    }
    std::FILE* sink = std::fopen("/dev/null", "we");
    if (sink != nullptr) {
        vyrhalxx_iniparser_dump(d, sink);
        std::fclose(sink);
    }
    vyrhalxx_iniparser_freedict(d);
    return 0;
}
