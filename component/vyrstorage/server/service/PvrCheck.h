#pragma once
// Checks whether a disk can serve as the recording device: its size against
// the limit of the recording settings and its one usable partition. They
// only read; marking is the service's.
#include <cstdint>
#include <string>

namespace storage {

// The disk's size in megabytes (determine_dev_size).
uint64_t GetDiskTotalSize(const std::string& diskId);
// True when the disk reaches the size limit, or neither recording nor time shift is on.
bool CheckDiskEnoughForPvr(const std::string& diskId);
// True when exactly one file system of the disk (the disk itself or its partitions) is
// mounted under the mount root and it is ext4 or vfat.
bool CheckDiskPartition(const std::string& diskId);
// An EStoragePvrFlag: 0 usable, 1 too small, 2 no single usable partition, 5 empty id.
int CheckDevAvailableForPvr(const std::string& diskId);
// Total and used megabytes of what is mounted at `path` (0 for none).
uint64_t GetPartitionTotalSize(const std::string& path);
uint64_t GetPartitionUsedSize(const std::string& path);

}  // namespace storage
