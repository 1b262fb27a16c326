#pragma once
// Lookups between UUIDs, device nodes and mount points. The UUID comes from
// the label-safe block-device probe and the mount points from the kernel's
// mount table, compared as whole fields: a label that imitates UUID="…" or
// holds a colon or quotes cannot change an answer, and /dev/sda1 never
// matches /dev/sda10.
#include <string>

namespace storage {

// The device node mounted at `pMountPoint` into pDevName (devNameLen bytes, zeroed first);
// 0 when found, 1 when none is, -1 for a null mount point or a name that does not fit.
int get_dev_name_for_mount_point(const char* pMountPoint, char* pDevName, int devNameLen);
// The service's device node whose file system has the UUID; 0, or -1 for none.
int get_dev_name_for_uuid(const char* pStorageUuid, char* pDevName, int devNameLen);
// The file-system UUID of a device node of the service; 0, or -1 for none.
int get_uuid_for_dev_name(const char* pPath, char* pUuid, int uuidLen);
// The mount point under the mount root of the disk `device` itself or of one of its
// partitions (the first in the mount table); empty for none.
std::string get_mount_path_of_device(const std::string& device);

}  // namespace storage
