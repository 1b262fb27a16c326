#include "vyrhost/root_path.h"

#include <cstdlib>
#include <cstring>

namespace vyrhost {

std::string rootPrefix() {
    const char* root = std::getenv("VYR_ROOT");
    if (root == nullptr || root[0] == '\0') {
        return std::string();
    }
    std::string r(root);
    while (r.size() > 1 && r.back() == '/') {
        r.pop_back();
    }
    return r == "/" ? std::string() : r;
}

std::string rootPath(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        return path;
    }
    if (path == "/proc" || path.compare(0, 6, "/proc/") == 0) {
        return path;
    }
    std::string prefix = rootPrefix();
    if (prefix.empty()) {
        return path;
    }
    // Already prefixed (a path handed back by an earlier call).
    if (path.compare(0, prefix.size(), prefix) == 0 &&
        (path.size() == prefix.size() || path[prefix.size()] == '/')) {
        return path;
    }
    return prefix + path;
}

}  // namespace vyrhost
