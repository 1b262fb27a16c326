#pragma once
// Settings of the storage service that the platform fixes on a TV and a
// host or test may change: where volumes are mounted and which kernel block
// device names count as removable disks. Read afresh on every use.
//   VYR_STORAGE_DEVICE_PATTERN  names of disks and partitions (extended regex),
//                               default "^sd[a-z][0-9]*$"
//   VYR_STORAGE_DISK_PATTERN    names of whole disks, default "^sd[a-z]$"
#include <string>

namespace storage {

// The mount root "/mnt/pvr/shared" under the root prefix, without a trailing slash.
std::string MountRoot();
// The mount point "<mount root>/<name>" of a kernel name or MTP id into `path`; false, with
// `path` untouched, when "/mnt/pvr/shared/<name>" would pass 63 bytes (the root prefix not counted).
bool MountPointFor(const std::string& name, std::string* path);
// True when the kernel name (such as sdb1) is a disk or partition of the service.
bool IsStorageDeviceName(const std::string& name);
// True when the kernel name is a whole disk.
bool IsWholeDiskName(const std::string& name);
// The disk a partition belongs to: its longest leading part that names a whole disk
// ("sdb1" -> "sdb"); the name itself when none does.
std::string DiskNameOf(const std::string& name);

}  // namespace storage
