#define LOG_TAG "Storage@ManagerService"
#include "PvrCheck.h"

#include <cstring>

#include "DevSize.h"
#include "MountTable.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "StorageProperties.h"
#include "StorageRecords.h"
#include "VolumeLookup.h"

namespace storage {

uint64_t GetDiskTotalSize(const std::string& diskId) {
    uint64_t total = determine_dev_size(diskId);
    STORAGE_LOGI("Get %s total %lld MB. \n", diskId.c_str(), static_cast<long long>(total));
    return total;
}

bool CheckDiskEnoughForPvr(const std::string& diskId) {
    PvrSettings s = ReadPvrSettings();
    STORAGE_LOGI("s32PvrDevSizeLimit: %d/MB\n", s.sizeLimit);
    if (diskId.empty()) {
        STORAGE_LOGE("diskId is NULL!\n");
        return false;
    }
    if (!s.rec && !s.tshift) {
        STORAGE_LOGD("TV not support Tsh and Rec\n");
        return true;
    }
    uint64_t total = GetDiskTotalSize(diskId);
    // The limit widened with its sign: a negative one is never reached.
    if (total >= static_cast<uint64_t>(static_cast<int64_t>(s.sizeLimit))) {
        STORAGE_LOGD("%s total size is %lld, available for pvr\n", diskId.c_str(),
                     static_cast<long long>(total));
        return true;
    }
    STORAGE_LOGD("%s DiskTotalSize: %lld/MB < PvrDevSizeLimit: %d/MB\n", diskId.c_str(),
                 static_cast<long long>(total), s.sizeLimit);
    return false;
}

bool CheckDiskPartition(const std::string& diskId) {
    SStorageDiskInfo info = {};
    std::string partition;
    const std::string root = MountRoot();
    bool whole = IsStorageDeviceNode(diskId) && IsWholeDiskName(diskId.substr(5));
    for (const MountEntry& m : ReadMountTable()) {
        if (!IsUnder(m.mountPoint, root) || !IsStorageDeviceNode(m.device)) {
            continue;
        }
        // Only the disk's own partitions count: /dev/sda1 is never one of /dev/sda10.
        bool own = m.device == diskId || (whole && DiskNameOf(m.device.substr(5)) == diskId.substr(5));
        if (!own) {
            continue;
        }
        ++info.partition_num;
        std::snprintf(info.partition_id, sizeof(info.partition_id), "%s", m.device.c_str());
        STORAGE_LOGD("The %d partition is %s\n", info.partition_num, info.partition_id);
    }
    if (info.partition_num != 1) {
        STORAGE_LOGE("Disk %s exists %d partition\n", diskId.c_str(), info.partition_num);
        return false;
    }
    std::string type = PartitionFsType(info.partition_id);
    if (type.compare(0, 4, "ext4") == 0 || type.compare(0, 4, "vfat") == 0) {
        return true;
    }
    STORAGE_LOGE("The partition type is %s, not usable!\n", type.c_str());
    return false;
}

int CheckDevAvailableForPvr(const std::string& diskId) {
    if (diskId.empty()) {
        return PVR_ERROR_PARAMS;
    }
    if (!CheckDiskEnoughForPvr(diskId)) {
        STORAGE_LOGE("Disk %s total size smaller 4G!\n", diskId.c_str());
        return PVR_CAPACITY_SMALLER_4G;
    }
    if (!CheckDiskPartition(diskId)) {
        STORAGE_LOGE("Disk %s format unusable!\n", diskId.c_str());
        return PVR_FORMAT_UNUSABLE;
    }
    return PVR_SUCCESS;
}

namespace {
// The device mounted at `path` into `dev` (30 bytes); false, logged, for none.
bool deviceMountedAt(const std::string& path, char (&dev)[30]) {
    if (path.empty()) {
        STORAGE_LOGE("param is null!\n");
        return false;
    }
    if (get_dev_name_for_mount_point(path.c_str(), dev, sizeof(dev)) != 0) {
        STORAGE_LOGE("Get dev name failed! path: %s\n", path.c_str());
        return false;
    }
    return true;
}
}  // namespace

uint64_t GetPartitionTotalSize(const std::string& path) {
    char dev[30] = {};
    if (!deviceMountedAt(path, dev)) {
        return 0;
    }
    uint64_t size = determine_dev_size(dev);
    STORAGE_LOGD("%s -> %s size: %lld\n", path.c_str(), dev, static_cast<long long>(size));
    return size;
}

uint64_t GetPartitionUsedSize(const std::string& path) {
    std::string p = path.substr(0, 99);
    if (p.size() > 1 && p.back() == '/') {
        p.pop_back();
    }
    char dev[30] = {};
    if (!deviceMountedAt(p, dev)) {
        return 0;
    }
    uint64_t used = determine_dev_used_size(dev);
    STORAGE_LOGD("%s -> %s used size: %lld\n", p.c_str(), dev, static_cast<long long>(used));
    return used;
}

}  // namespace storage
