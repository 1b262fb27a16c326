#pragma once
// Kernel attribute files as text, under the root prefix (VYR_ROOT).
//
// tvReadSysfs reads at most size - 1 bytes into `buf` and terminates it; a
// file that does not exist or cannot be read gives -1 and leaves `buf` alone.
// tvWriteSysfs replaces the text of an existing file (a kernel attribute is
// never created by a write); -1 when there is no such file. Every call is in
// the call log: "tvReadSysfs" with the path, "tvWriteSysfs" with the path
// and the text.
#include <string>
#include <vector>

extern "C" {
int tvReadSysfs(const char* path, char* buf, int size);
int tvWriteSysfs(const char* path, const char* value);
}

namespace vyrsoc::sim {
// The texts written to `path` so far, oldest first (from the call log).
std::vector<std::string> sysfsWrites(const std::string& path);
}  // namespace vyrsoc::sim
