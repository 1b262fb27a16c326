#define LOG_TAG "Storage@ManagerService"
#include "MountPass.h"
#include "StorageEventCodes.h"
#include "StorageManagerService.h"

namespace {
void notify_mount_to_observer(StorageManagerService* service, const SStorageHotPlugInfo* info) {
    if (info != nullptr) {
        service->NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_MOUNT, info, sizeof(*info));
    }
}

void notify_unmount_to_observer(StorageManagerService* service, const std::string& mountPoint) {
    // The mount point with its NUL.
    service->NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_UMOUNT, mountPoint.c_str(),
                                    static_cast<int>(mountPoint.size() + 1));
}
}  // namespace

int StorageManagerService::MountUsbDevices(const char* pDevName) {
    storage::MountPassResult pass = storage::RunMountPass();
    for (const SStorageHotPlugInfo& info : pass.volumes) {
        notify_mount_to_observer(this, &info);
    }
    GetDevTable();
    MountPvrPartitionProcess();
    bool clientRequest = pDevName != nullptr && pDevName[0] != '\0';
    if (!clientRequest && pass.mounted > 0) {
        SendGuideInfo(VYR_TV_EVT_STORAGE_CONNECT_STATE);
    }
    int32_t count = pass.mounted;
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_MOUNT_END, &count, sizeof(count));
    return pass.mounted;
}

int StorageManagerService::UnmountUsbDevices(const char* pDevName) {
    storage::UnmountPassResult pass = storage::RunUnmountPass(pDevName);
    for (const std::string& mountPoint : pass.mountPoints) {
        notify_unmount_to_observer(this, mountPoint);
    }
    GetDevTable();
    UnmountPvrPartitionProcess();
    if (pDevName == nullptr) {
        SendGuideInfo(VYR_TV_EVT_STORAGE_DISCONNECT);
    }
    int32_t count = pass.unmounted;
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END, &count, sizeof(count));
    return pass.unmounted;
}
