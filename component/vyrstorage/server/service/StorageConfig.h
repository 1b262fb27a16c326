#pragma once
// Settings of the storage service that the platform fixes on a TV and a
// host or test may change: where volumes are mounted and which kernel block
// device names count as removable disks. Read afresh on every use.
//   VYR_STORAGE_DEVICE_PATTERN  names of disks and partitions (extended regex),
//                               default "^sd[a-z][0-9]*$"
//   VYR_STORAGE_DISK_PATTERN    names of whole disks, default "^sd[a-z]$"
//   VYR_STORAGE_MTP_DIR         the MTP/PTP driver's files, default "/proc/driver/mptp"
//   VYR_STORAGE_ALLOWED_ROOTS   folders client paths may name, ':'-separated and taken
//                               as given; default the mount root
#include <string>
#include <vector>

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
// True when `node` is "/dev/" and a disk or partition name of the service.
bool IsStorageDeviceNode(const std::string& node);

// The MTP/PTP driver's folder ("devices" and the slots 0..7), without a trailing slash.
std::string MtpDir();

// The folders under which client paths may lie.
std::vector<std::string> AllowedRoots();
// True when `path` (absolute, as a client sends it) is one of the allowed roots or lies
// inside one, also after its existing part is resolved: no ".." and no link leads out.
bool IsAllowedClientPath(const std::string& path);

}  // namespace storage
