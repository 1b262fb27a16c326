#include "vyrhost/runtime_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vyrhost {

bool isSafeFileName(const std::string& name, size_t maxLen) {
    if (name.empty() || name.size() > maxLen || name == "." || name == "..") {
        return false;
    }
    for (unsigned char c : name) {
        if (c == '/' || c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool ensurePrivateDir(const std::string& dir, std::string* error) {
    if (dir.empty()) {
        *error = "runtime directory: empty path";
        return false;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "runtime directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
        *error = "runtime directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = "runtime directory " + dir + ": not a directory (or a symlink)";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *error = "runtime directory " + dir + ": owned by another user";
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        *error = "runtime directory " + dir + ": open to group or others";
        return false;
    }
    return true;
}

namespace {

// The folder when VYR_RUNTIME_DIR is unset, taken once per process: a program
// that sets XDG_RUNTIME_DIR for its own children later must still meet its peers.
const std::string& derivedRuntimeDir() {
    static const std::string derived = [] {
        const char* xdg = std::getenv("XDG_RUNTIME_DIR");
        if (xdg != nullptr && xdg[0] == '/') {
            return std::string(xdg) + "/vyr";
        }
        return "/tmp/vyr-" + std::to_string(::geteuid());
    }();
    return derived;
}

}  // namespace

bool runtimeDir(std::string* dir, std::string* error) {
    std::string d;
    const char* env = std::getenv("VYR_RUNTIME_DIR");
    if (env != nullptr && env[0] != '\0') {
        d = env;
    } else {
        d = derivedRuntimeDir();
    }
    while (d.size() > 1 && d.back() == '/') {
        d.pop_back();
    }
    if (!ensurePrivateDir(d, error)) {
        return false;
    }
    *dir = d;
    return true;
}

bool runtimeSubdir(const std::string& name, std::string* dir, std::string* error) {
    if (!isSafeFileName(name)) {
        *error = "runtime directory: bad sub-folder name";
        return false;
    }
    std::string base;
    if (!runtimeDir(&base, error)) {
        return false;
    }
    std::string sub = base + "/" + name;
    if (!ensurePrivateDir(sub, error)) {
        return false;
    }
    *dir = sub;
    return true;
}

}  // namespace vyrhost
