#pragma once
// The system's current mount table, read from the kernel (/proc/self/mounts)
// with its escapes undone, so names with spaces compare whole.
#include <string>
#include <vector>

namespace storage {

struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
    std::string options;
};

std::vector<MountEntry> ReadMountTable();
// The entries of a mount table's text (the kernel's format).
std::vector<MountEntry> ParseMountTable(const std::string& text);
// True when `path` lies strictly inside `root` ("<root>/...").
bool IsUnder(const std::string& path, const std::string& root);
// The file-system type of the first mount whose device, kernel name or mount point is
// `partitionId`; empty when none is, or when the type would not fit a buffer of
// `bufferSize` bytes with its NUL (10 for the recording checks, 32 for the listing's time base).
std::string PartitionFsType(const std::string& partitionId, size_t bufferSize = 10);

}  // namespace storage
