#include "MountTable.h"

#include <cstdio>
#include <sstream>

#include "vyrhost/atomic_file.h"

namespace storage {
namespace {
// The kernel writes space, tab, newline and backslash as \ooo octal.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            int v = 0;
            bool ok = true;
            for (size_t k = 1; k <= 3; ++k) {
                char c = s[i + k];
                if (c < '0' || c > '7') {
                    ok = false;
                    break;
                }
                v = v * 8 + (c - '0');
            }
            if (ok) {
                out += static_cast<char>(v);
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
}  // namespace

std::vector<MountEntry> ReadMountTable() {
    std::string text;
    if (!vyrhost::readFile("/proc/self/mounts", &text)) {
        return {};
    }
    return ParseMountTable(text);
}

std::vector<MountEntry> ParseMountTable(const std::string& text) {
    std::vector<MountEntry> entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MountEntry e;
        if (fields >> e.device >> e.mountPoint >> e.type >> e.options) {
            e.device = unescape(e.device);
            e.mountPoint = unescape(e.mountPoint);
            entries.push_back(e);
        }
    }
    return entries;
}

bool IsUnder(const std::string& path, const std::string& root) {
    return path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

std::string PartitionFsType(const std::string& partitionId, size_t bufferSize) {
    if (partitionId.empty()) {
        return "";
    }
    for (const MountEntry& m : ReadMountTable()) {
        size_t slash = m.device.rfind('/');
        std::string kernelName = slash == std::string::npos ? m.device : m.device.substr(slash + 1);
        if (m.device == partitionId || m.mountPoint == partitionId || kernelName == partitionId) {
            return m.type.size() < 32 && m.type.size() < bufferSize ? m.type : "";
        }
    }
    return "";
}

}  // namespace storage
