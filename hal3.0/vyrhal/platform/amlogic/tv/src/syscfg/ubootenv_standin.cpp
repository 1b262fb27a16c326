#include "ubootenv_standin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <log/log.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

#undef LOG_TAG
#define LOG_TAG "hdi_device"

namespace {

// The value of `key` in the environment text, or false when it is not there.
bool lookUp(const std::string& env, const std::string& key, std::string* value) {
    size_t pos = 0;
    while (pos < env.size()) {
        size_t end = env.find('\n', pos);
        if (end == std::string::npos) {
            end = env.size();
        }
        std::string line = env.substr(pos, end - pos);
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=') {
            *value = line.substr(key.size() + 1);
            return true;
        }
        pos = end + 1;
    }
    return false;
}

}  // namespace

extern "C" S32 DevGetUbootEnv(const char* key, char* value) {
    if (value == nullptr) {
        ALOGE("%s, value buf is NULL!!!\n", __func__);
        return -1;
    }
    std::string env;
    std::string found;
    if (key == nullptr || !vyrhost::readFile(vyrhost::rootPath("/dev/ubootenv"), &env) ||
        !lookUp(env, key, &found)) {
        ALOGE("%s, get %s error!!!\n", __func__, key ? key : "(null)");
        return -1;
    }
    std::snprintf(value, kUbootEnvValueSize, "%s", found.c_str());
    ALOGD("%s, value = %s\n", __func__, value);
    return 0;
}
