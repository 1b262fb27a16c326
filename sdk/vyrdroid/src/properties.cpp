#include <cutils/properties.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/runtime_dir.h"

namespace {
std::string propertyDir() {
    const char* env = std::getenv("VYR_PROPERTY_DIR");
    if (env != nullptr && env[0] != '\0') {
        return env;
    }
    return vyrhost::rootPath("/data/property");
}

bool validKey(const char* key) {
    return key != nullptr && std::strlen(key) < PROPERTY_KEY_MAX * 4 && vyrhost::isSafeFileName(key);
}

int copyOut(char* value, const std::string& s) {
    size_t n = s.size() < PROPERTY_VALUE_MAX - 1 ? s.size() : PROPERTY_VALUE_MAX - 1;
    std::memcpy(value, s.data(), n);
    value[n] = '\0';
    return static_cast<int>(n);
}
}  // namespace

extern "C" int property_get(const char* key, char* value, const char* default_value) {
    if (value == nullptr) {
        return 0;
    }
    std::string stored;
    if (validKey(key) && vyrhost::readFile(propertyDir() + "/" + key, &stored)) {
        return copyOut(value, stored);
    }
    return copyOut(value, default_value ? default_value : "");
}

extern "C" int property_set(const char* key, const char* value) {
    if (!validKey(key) || value == nullptr || std::strlen(value) >= PROPERTY_VALUE_MAX) {
        return -1;
    }
    std::string dir = propertyDir();
    if (vyrhost::makeDirs(dir) != 0) {
        return -1;
    }
    return vyrhost::writeFileAtomic(dir + "/" + key, value) == 0 ? 0 : -1;
}
