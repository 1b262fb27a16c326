#include "StorageConfig.h"

#include <cstdlib>
#include <regex.h>
#include <string>

#include "vyrhost/root_path.h"

namespace storage {
namespace {
constexpr char kMountRoot[] = "/mnt/pvr/shared";
constexpr size_t kMaxMountPoint = 63;

std::string setting(const char* key, const char* def) {
    const char* v = std::getenv(key);
    return v != nullptr && v[0] != '\0' ? v : def;
}

// The setting is read on every use, but a pattern is compiled only when it changes.
class CompiledPattern {
public:
    ~CompiledPattern() { reset(); }
    bool matches(const std::string& pattern, const std::string& text) {
        if (!m_valid || pattern != m_pattern) {
            reset();
            m_pattern = pattern;
            m_valid = regcomp(&m_re, pattern.c_str(), REG_EXTENDED | REG_NOSUB) == 0;
            m_compiled = m_valid;
            if (!m_valid) {
                return false;
            }
        }
        return regexec(&m_re, text.c_str(), 0, nullptr, 0) == 0;
    }

private:
    void reset() {
        if (m_compiled) {
            regfree(&m_re);
        }
        m_compiled = m_valid = false;
    }
    regex_t m_re;
    std::string m_pattern;
    bool m_valid = false;
    bool m_compiled = false;
};

}  // namespace

std::string MountRoot() {
    return vyrhost::rootPath(kMountRoot);
}

bool MountPointFor(const std::string& name, std::string* path) {
    if ((sizeof(kMountRoot) - 1) + 1 + name.size() > kMaxMountPoint) {  // the root, a slash, the name
        return false;
    }
    *path = MountRoot() + "/" + name;
    return true;
}

bool IsStorageDeviceName(const std::string& name) {
    thread_local CompiledPattern devices;
    return !name.empty() && devices.matches(setting("VYR_STORAGE_DEVICE_PATTERN", "^sd[a-z][0-9]*$"), name);
}

bool IsWholeDiskName(const std::string& name) {
    thread_local CompiledPattern disks;
    return !name.empty() && disks.matches(setting("VYR_STORAGE_DISK_PATTERN", "^sd[a-z]$"), name);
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
