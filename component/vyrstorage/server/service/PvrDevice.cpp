#define LOG_TAG "Storage@ManagerService"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cutils/properties.h>
#include <dirent.h>
#include <memory>
#include <vector>

#include "KadroApp.h"
#include "KadroFile.h"
#include "MountTable.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "StorageManagerService.h"
#include "StorageProperties.h"

namespace {
constexpr size_t kIdentityLen = 17;  // ".YYYYMMDDNNNN.ide"

bool atLeastLimit(uint64_t size, int limit) {
    // The limit is widened with its sign, so a negative limit is never reached.
    return size >= static_cast<uint64_t>(static_cast<int64_t>(limit));
}

bool isIdentityName(const std::string& name) {
    return name.size() == kIdentityLen && name[0] == '.' && name.compare(13, 4, ".ide") == 0;
}

void notifyPath(StorageManagerService* service, int eventId, const std::string& path) {
    std::string copy = path;
    service->NotifyToStorageManager(eventId, copy.empty() ? nullptr : &copy[0],
                                    static_cast<int>(copy.size()));
}
}  // namespace

StorageManagerService::PvrSettings StorageManagerService::ReadPvrSettings() {
    PvrSettings s;
    s.rec = storage::GetBoolProperty("persist.pvr.rec.enable", false);
    s.tshift = storage::GetBoolProperty("persist.pvr.tshift.enable", false);
    s.sizeLimit = storage::GetIntProperty("persist.pvr.device_size_limit", 0);
    s.identity = storage::GetTextProperty("persist.pvr.identity.id", "no");
    STORAGE_LOGI("s32PvrDevSizeLimit: %d/MB\n", s.sizeLimit);
    return s;
}

bool StorageManagerService::PvrSelectionStops(const PvrSettings& s, bool afterMount) {
    if (!s.rec && !s.tshift) {
        STORAGE_LOGD("TV not support Tsh and Rec\n");
        return true;
    }
    if (s.sizeLimit == 0) {
        STORAGE_LOGE("DevSizeLimit: 0/MB\n");
        return true;
    }
    bool chosen = GetPvrDevState();
    if (afterMount && chosen) {
        STORAGE_LOGD("PvrDevState = true when new device plugin\n");
        return true;
    }
    if (!afterMount && !chosen) {
        STORAGE_LOGD("PvrDevState = false when device plugout or partition umount\n");
        return true;
    }
    return false;
}

bool StorageManagerService::FitForPvr(const SConnectedDevice& dev, const PvrSettings& s) {
    if (dev.mountPoint[0] == '\0' || !atLeastLimit(dev.devSize, s.sizeLimit)) {
        return false;
    }
    bool ext4 = std::strcmp(dev.fsType, "ext4") == 0;
    bool vfat = std::strcmp(dev.fsType, "vfat") == 0;
    return (s.tshift && (ext4 || vfat)) || (s.rec && ext4);
}

int StorageManagerService::GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& info) {
    PvrSettings s = ReadPvrSettings();
    std::memset(&info, 0, sizeof(info));
    info.bShow = VYR_FALSE;
    info.enEvt = PLUGIN_EVENT_BUTT;
    info.s32ConnectedDevNum = CopyConnectedDevices(info.astConnectedDev, 32);
    if (PvrSelectionStops(s, true)) {
        return 0;
    }
    if (info.s32ConnectedDevNum == 0) {
        STORAGE_LOGD("m_DeviceCnt = 0. No USB Ext device plugin.\n");
        return 0;
    }
    info.bShow = VYR_TRUE;
    if (s.tshift) {
        const SConnectedDevice* best = nullptr;
        for (int i = 0; i < info.s32ConnectedDevNum; ++i) {
            const SConnectedDevice& d = info.astConnectedDev[i];
            if (d.mountPoint[0] != '\0' && atLeastLimit(d.devSize, s.sizeLimit) &&
                (best == nullptr || d.devSize < best->devSize)) {
                best = &d;
            }
        }
        if (best == nullptr) {
            info.enEvt = PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_TSH;
        } else {
            info.enEvt = PLUGIN_EVENT_REQUEST_FORMAT_PARTITION;
            info.s32PartitionNum = 1;
            info.astPartition[0] = *best;
        }
        return 0;
    }
    for (int i = 0; i < info.s32ConnectedDevNum; ++i) {
        const SConnectedDevice& d = info.astConnectedDev[i];
        if (d.mountPoint[0] != '\0' && atLeastLimit(d.devSize, s.sizeLimit)) {
            info.astPartition[info.s32PartitionNum++] = d;
        }
    }
    info.enEvt = info.s32PartitionNum == 0   ? PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_RECORD
                 : info.s32PartitionNum == 1 ? PLUGIN_EVENT_REQUEST_FORMAT_PARTITION
                                             : PLUGIN_EVENT_REQUEST_SELECT_PARTITION;
    return 0;
}

void StorageManagerService::SendGuideInfo(int eventId) {
    auto info = std::make_unique<SStoragePvrDevGuideInfo>();
    GetPvrDevGuideInfo(*info);
    NotifyToStorageManager(eventId, info.get(), sizeof(*info));
}

std::string StorageManagerService::GetPartitionFsType(const std::string& partitionId) {
    if (partitionId.empty()) {
        return "";
    }
    for (const storage::MountEntry& m : storage::ReadMountTable()) {
        size_t slash = m.device.rfind('/');
        std::string kernelName = slash == std::string::npos ? m.device : m.device.substr(slash + 1);
        if (m.device == partitionId || m.mountPoint == partitionId || kernelName == partitionId) {
            return m.type.size() <= 9 ? m.type : "";
        }
    }
    return "";
}

bool StorageManagerService::FindPvrIdentityFromStorage(const std::string& path, char* pvrIdentity,
                                                       int pvrIdentityLen) {
    if (path.empty() || pvrIdentity == nullptr || pvrIdentityLen < 18) {
        STORAGE_LOGE("params is null!\n");
        return false;
    }
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (struct dirent* e = readdir(dir)) {
            if (isIdentityName(e->d_name)) {
                names.push_back(e->d_name);
            }
        }
        closedir(dir);
    }
    if (names.empty()) {
        STORAGE_LOGW("Get Pvr identity failed! path:%s tempbuf: %s\n", path.c_str(), "");
        return false;
    }
    std::sort(names.begin(), names.end());  // listed in name order: the last one wins
    std::snprintf(pvrIdentity, static_cast<size_t>(pvrIdentityLen), "%s", names.back().c_str());
    STORAGE_LOGD("Get pvrIdentity: %s\n", pvrIdentity);
    return true;
}

bool StorageManagerService::CreatePvrIdentity(const std::string& path) {
    char name[32] = {};
    if (!FindPvrIdentityFromStorage(path, name, sizeof(name))) {
        M_DateTime now = {};
        if (!theRTC.GetCurrentDateTimeLocal(now)) {
            STORAGE_LOGE("create_identity_filename failed!\n");
            return false;
        }
        std::snprintf(name, sizeof(name), "%c%04d%02d%02d%04d%s", '.', now.Year, now.Month, now.Day,
                      rand() % 10000, ".ide");
        STORAGE_LOGI("create_identity_filename [%s] success.!\n", name);
    }
    std::string file = path + "/" + name;
    if (!utils::file::createFile(file)) {
        STORAGE_LOGE("Create %s failed!\n", file.c_str());
        return false;
    }
    STORAGE_LOGI("Create %s success!\n", file.c_str());
    if (property_set("persist.pvr.identity.id", name) != 0) {
        STORAGE_LOGE("Save %s to property failed!\n", name);
        return false;
    }
    return true;
}

bool StorageManagerService::FindMatchingIdentity(const PvrSettings& s, int count, SConnectedDevice* devs,
                                                 int* firstFit) {
    *firstFit = -1;
    for (int i = 0; i < count; ++i) {
        if (!FitForPvr(devs[i], s)) {
            continue;
        }
        if (*firstFit < 0) {
            *firstFit = i;
        }
        char found[32] = {};
        if (FindPvrIdentityFromStorage(devs[i].mountPoint, found, sizeof(found)) &&
            s.identity.size() == kIdentityLen && s.identity == found) {
            *firstFit = i;
            return true;
        }
    }
    return false;
}

int StorageManagerService::MountPvrPartitionProcess() {
    PvrSettings s = ReadPvrSettings();
    if (PvrSelectionStops(s, true)) {
        return 0;
    }
    std::vector<SConnectedDevice> devs(32);
    int count = CopyConnectedDevices(devs.data(), 32);
    if (count == 0) {
        STORAGE_LOGD("m_DeviceCnt = 0. No USB Ext device plugin.\n");
        return 0;
    }
    int chosen = -1;
    int firstFit = -1;
    for (int i = 0; i < count && chosen < 0; ++i) {
        if (!FitForPvr(devs[i], s)) {
            continue;
        }
        if (firstFit < 0) {
            firstFit = i;
        }
        char found[32] = {};
        if (s.identity == "no" && CreatePvrIdentity(devs[i].mountPoint)) {
            chosen = i;
        } else if (FindPvrIdentityFromStorage(devs[i].mountPoint, found, sizeof(found)) &&
                   s.identity.size() == kIdentityLen && s.identity == found) {
            chosen = i;
        }
    }
    if (chosen < 0 && firstFit >= 0 && CreatePvrIdentity(devs[firstFit].mountPoint)) {
        chosen = firstFit;
    }
    if (chosen >= 0) {
        notifyPath(this, VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, devs[chosen].mountPoint);
        SetPvrMountPath(devs[chosen].mountPoint);
        SetPvrDevState(true);
    }
    return 0;
}

int StorageManagerService::UnmountPvrPartitionProcess() {
    PvrSettings s = ReadPvrSettings();
    if (PvrSelectionStops(s, false)) {
        return 0;
    }
    std::vector<SConnectedDevice> devs(32);
    int count = CopyConnectedDevices(devs.data(), 32);
    std::string oldPath = GetPvrMountPath();
    if (count == 0) {
        STORAGE_LOGD("m_DeviceCnt = 0. No USB Ext device plugin.\n");
        notifyPath(this, VYR_TV_EVT_STORAGE_PVR_PLUG_OUT, oldPath);
        SetPvrMountPath("");
        SetPvrDevState(false);
        return 0;
    }
    int firstFit = -1;
    if (FindMatchingIdentity(s, count, devs.data(), &firstFit)) {
        return 0;
    }
    notifyPath(this, VYR_TV_EVT_STORAGE_PVR_PLUG_OUT, oldPath);
    if (firstFit >= 0 && CreatePvrIdentity(devs[firstFit].mountPoint)) {
        notifyPath(this, VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, devs[firstFit].mountPoint);
        SetPvrMountPath(devs[firstFit].mountPoint);
        return 0;
    }
    SetPvrMountPath("");
    SetPvrDevState(false);
    return 0;
}
