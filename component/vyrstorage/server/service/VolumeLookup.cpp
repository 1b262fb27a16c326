#define LOG_TAG "Storage@ManagerService"
#include "VolumeLookup.h"

#include <cstring>

#include "BlockProbe.h"
#include "MountTable.h"
#include "StorageConfig.h"
#include "StorageLog.h"

namespace storage {
namespace {
bool copyOut(const std::string& s, char* out, int len) {
    if (out == nullptr || len <= 0 || s.size() >= static_cast<size_t>(len)) {
        return false;
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

// The disk itself or one of its partitions.
bool belongsToDisk(const std::string& node, const std::string& disk) {
    if (node == disk) {
        return true;
    }
    if (!IsStorageDeviceNode(node) || !IsStorageDeviceNode(disk) || !IsWholeDiskName(disk.substr(5))) {
        return false;
    }
    std::string name = node.substr(5);
    return DiskNameOf(name) == disk.substr(5);
}
}  // namespace

int get_dev_name_for_mount_point(const char* pMountPoint, char* pDevName, int devNameLen) {
    if (pMountPoint == nullptr || pDevName == nullptr || devNameLen <= 0) {
        return -1;
    }
    std::memset(pDevName, 0, static_cast<size_t>(devNameLen));
    for (const MountEntry& m : ReadMountTable()) {
        if (m.mountPoint == pMountPoint) {
            return copyOut(m.device, pDevName, devNameLen) ? 0 : -1;
        }
    }
    return 1;
}

int get_dev_name_for_uuid(const char* pStorageUuid, char* pDevName, int devNameLen) {
    if (pStorageUuid == nullptr || pStorageUuid[0] == '\0') {
        STORAGE_LOGE("params storageUuid is null!\n");
        return -1;
    }
    for (const std::string& name : ListStorageDevices()) {
        ProbeResult probe;
        std::string node = "/dev/" + name;
        if (ProbeBlockDevice(node, &probe) && probe.uuid == pStorageUuid) {
            if (!copyOut(node, pDevName, devNameLen)) {
                break;
            }
            STORAGE_LOGD("get mount point: pc:%s pc1:%s length: %d pDevName: %s\n", pStorageUuid,
                         node.c_str(), static_cast<int>(node.size()), pDevName);
            return 0;
        }
    }
    STORAGE_LOGE("Get dev name for uuid failed! \n");
    return -1;
}

int get_uuid_for_dev_name(const char* pPath, char* pUuid, int uuidLen) {
    if (pUuid == nullptr || uuidLen <= 0) {
        return -1;
    }
    std::memset(pUuid, 0, static_cast<size_t>(uuidLen));
    ProbeResult probe;
    // Only the service's own nodes are probed: a client's text is never opened.
    if (pPath == nullptr || !IsStorageDeviceNode(pPath) || !ProbeBlockDevice(pPath, &probe)) {
        STORAGE_LOGE("Get buffer is failed!\n");
        return -1;
    }
    if (probe.uuid.empty()) {
        STORAGE_LOGE("pc is null!\n");
        return -1;
    }
    if (probe.uuid.size() + 7 > static_cast<size_t>(uuidLen) || !copyOut(probe.uuid, pUuid, uuidLen)) {
        STORAGE_LOGE("pc1 is null!\n");
        return -1;
    }
    return 0;
}

std::string get_mount_path_of_device(const std::string& device) {
    if (device.empty()) {
        return "";
    }
    const std::string root = MountRoot();
    for (const MountEntry& m : ReadMountTable()) {
        if (IsUnder(m.mountPoint, root) && belongsToDisk(m.device, device) && m.mountPoint.size() < 256) {
            return m.mountPoint;
        }
    }
    return "";
}

}  // namespace storage
