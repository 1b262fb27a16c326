#include "StorageConfig.h"

#include <cstdlib>
#include <regex.h>

#include "vyrhost/root_path.h"

namespace storage {
namespace {
std::string setting(const char* key, const char* def) {
    const char* v = std::getenv(key);
    return v != nullptr && v[0] != '\0' ? v : def;
}

bool matches(const std::string& pattern, const std::string& text) {
    regex_t re;
    if (regcomp(&re, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
        return false;
    }
    bool ok = regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&re);
    return ok;
}
}  // namespace

std::string MountRoot() { return vyrhost::rootPath("/mnt/pvr/shared"); }

bool IsStorageDeviceName(const std::string& name) {
    return !name.empty() && matches(setting("VYR_STORAGE_DEVICE_PATTERN", "^sd[a-z][0-9]*$"), name);
}

bool IsWholeDiskName(const std::string& name) {
    return !name.empty() && matches(setting("VYR_STORAGE_DISK_PATTERN", "^sd[a-z]$"), name);
}

std::string DiskNameOf(const std::string& name) {
    for (size_t n = name.size(); n > 0; --n) {
        if (IsWholeDiskName(name.substr(0, n))) {
            return name.substr(0, n);
        }
    }
    return name;
}

}  // namespace storage
