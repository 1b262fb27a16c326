#include "StorageConfig.h"

#include <climits>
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

bool IsStorageDeviceNode(const std::string& node) {
    return node.size() > 5 && node.compare(0, 5, "/dev/") == 0 && IsStorageDeviceName(node.substr(5));
}

std::string MtpDir() {
    std::string dir = setting("VYR_STORAGE_MTP_DIR", "/proc/driver/mptp");
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

std::vector<std::string> AllowedRoots() {
    std::vector<std::string> roots;
    const char* v = std::getenv("VYR_STORAGE_ALLOWED_ROOTS");
    std::string list = v != nullptr ? v : "";
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(':', pos);
        std::string r = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        while (r.size() > 1 && r.back() == '/') {
            r.pop_back();
        }
        if (!r.empty() && r[0] == '/') {
            roots.push_back(r);
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    if (roots.empty()) {
        roots.push_back(MountRoot());
    }
    return roots;
}

namespace {
bool lexicallyWithin(const std::string& path, const std::string& root) {
    if (root == "/") {
        return true;
    }
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The resolved form of the longest existing leading part of `path`, with the rest appended.
std::string resolvedExistingPart(const std::string& path) {
    std::string head = path;
    std::string tail;
    for (;;) {
        char real[PATH_MAX];
        if (realpath(head.c_str(), real) != nullptr) {
            std::string r = real;
            return tail.empty() ? r : (r == "/" ? "" : r) + tail;
        }
        size_t slash = head.rfind('/');
        if (slash == std::string::npos || head.size() <= 1) {
            return "";
        }
        tail = head.substr(slash) + tail;
        head = slash == 0 ? "/" : head.substr(0, slash);
    }
}
}  // namespace

bool IsAllowedClientPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() >= PATH_MAX) {
        return false;
    }
    // "." and ".." elements are refused outright, so the lexical check means what it says.
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        std::string elem = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (elem == "." || elem == "..") {
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    std::string resolved = resolvedExistingPart(path);
    for (const std::string& root : AllowedRoots()) {
        if (!lexicallyWithin(path, root)) {
            continue;
        }
        char realRoot[PATH_MAX];
        std::string r = realpath(root.c_str(), realRoot) != nullptr ? std::string(realRoot) : root;
        if (!resolved.empty() && lexicallyWithin(resolved, r)) {
            return true;
        }
    }
    return false;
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
