#pragma once
// Labels and file-system ids of partitions for mounting.
#include <string>

namespace storage {
// Id of a file-system name: 0x0B vfat, 0x07 NTFS forms, 0x83 ext2-4, -1 exFAT, 0 unknown.
int get_fs_id(const std::string& name);
// The partition's label into `pLabel` (len bytes with terminator); a vfat label is read
// as GBK and given in UTF-8, or as the partition's name when it cannot be converted.
// 0 when a label was found, else a positive or negative non-zero value.
int get_label_for_dev_name(const char* pDeviceName, char* pLabel, int len);
}  // namespace storage
