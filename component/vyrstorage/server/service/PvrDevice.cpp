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
#include "PvrCheck.h"
#include "PvrChoice.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "StorageManagerService.h"
#include "StorageProperties.h"
#include "VolumeLookup.h"

namespace {
constexpr size_t kIdentityLen = 17;  // ".YYYYMMDDNNNN.ide"

bool isIdentityName(const std::string& name) {
    return name.size() == kIdentityLen && name[0] == '.' && name.compare(13, 4, ".ide") == 0;
}
// A new identity name ".YYYYMMDDNNNN.ide" from the local date and a random number; 0, or -1
// when `filename` holds fewer than 18 bytes or the clock has no date.
int create_identity_filename(char* filename, int len) {
    M_DateTime now = {};
    if (filename == nullptr || len < static_cast<int>(kIdentityLen) + 1 ||
        !theRTC.GetCurrentDateTimeLocal(now)) {
        return -1;
    }
    int number = rand() % 10000;
    std::snprintf(filename, static_cast<size_t>(len), "%c%04d%02d%02d%04d%s", '.', now.Year, now.Month,
                  now.Day, number, ".ide");
    STORAGE_LOGD("Create %04d-%02d-%02d-%04d identity file name: %s!\n", now.Year, now.Month, now.Day, number,
                 filename);
    return 0;
}
}  // namespace

void StorageManagerService::NotifyPvrPath(int eventId, const std::string& path) {
    // The mount point without its NUL.
    NotifyToStorageManager(eventId, path.empty() ? nullptr : path.data(), static_cast<int>(path.size()));
}

int StorageManagerService::GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& info) {
    storage::PvrSettings s = storage::ReadPvrSettings();
    std::memset(&info, 0, sizeof(info));
    info.s32ConnectedDevNum = CopyConnectedDevices(info.astConnectedDev, 32);
    storage::FillPvrGuideInfo(s, GetPvrDevState(), &info);
    return 0;
}

void StorageManagerService::SendGuideInfo(int eventId) {
    auto info = std::make_unique<SStoragePvrDevGuideInfo>();
    GetPvrDevGuideInfo(*info);
    NotifyToStorageManager(eventId, info.get(), sizeof(*info));
}

std::string StorageManagerService::GetPartitionFsType(const std::string& partitionId) {
    return storage::PartitionFsType(partitionId);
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
        if (create_identity_filename(name, sizeof(name)) != 0) {
            STORAGE_LOGE("create_identity_filename failed!\n");
            return false;
        }
        STORAGE_LOGI("create_identity_filename [%s] success.!\n", name);
    }
    std::string file = path + "/" + name;
    if (!utils::file::createFile(file)) {
        STORAGE_LOGE("Create %s failed!\n", file.c_str());
        return false;
    }
    STORAGE_LOGI("Create %s success!\n", file.c_str());
    if (property_set(storage::kPvrIdentityKey, name) != 0) {
        STORAGE_LOGE("Save %s to property failed!\n", name);
        return false;
    }
    return true;
}

void StorageManagerService::ChoosePvrDevice(storage::PvrPass pass) {
    storage::PvrSettings s = storage::ReadPvrSettings();
    std::vector<SConnectedDevice> devs(32);
    devs.resize(static_cast<size_t>(CopyConnectedDevices(devs.data(), 32)));
    std::vector<std::string> identities(devs.size());
    if (s.identity != "no") {
        for (size_t i = 0; i < devs.size(); ++i) {
            char found[32] = {};
            if (storage::FitForPvr(devs[i], s) &&
                FindPvrIdentityFromStorage(devs[i].mountPoint, found, sizeof(found))) {
                identities[i] = found;
            }
        }
    }
    std::string oldPath = GetPvrMountPath();
    storage::PvrChoice choice = storage::ChoosePvrDevice(s, GetPvrDevState(), pass, devs, identities);
    if (choice.letGo) {
        NotifyPvrPath(VYR_TV_EVT_STORAGE_PVR_PLUG_OUT, oldPath);
    }
    for (const storage::PvrCandidate& c : choice.candidates) {
        const std::string mountPoint = devs[static_cast<size_t>(c.index)].mountPoint;
        if (!c.createIdentity || CreatePvrIdentity(mountPoint)) {
            NotifyPvrPath(VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, mountPoint);
            SetPvrMountPath(mountPoint);
            SetPvrDevState(true);
            return;
        }
    }
    if (choice.letGo) {
        SetPvrMountPath("");
        SetPvrDevState(false);
    }
}

int StorageManagerService::MountPvrPartitionProcess() {
    ChoosePvrDevice(storage::PvrPass::AfterMount);
    return 0;
}

int StorageManagerService::UnmountPvrPartitionProcess() {
    ChoosePvrDevice(storage::PvrPass::AfterUnmount);
    return 0;
}

int StorageManagerService::mark_pvr_dev(const std::string& diskId) {
    if (diskId.empty()) {
        STORAGE_LOGE("diskId is NULL!\n");
        return PVR_ERROR_PARAMS;
    }
    int flag = storage::CheckDevAvailableForPvr(diskId);
    if (flag != PVR_SUCCESS) {
        STORAGE_LOGE("Check dev available failed!\n");
        return flag;
    }
    std::string mountDir = storage::get_mount_path_of_device(diskId);
    if (mountDir.empty()) {
        STORAGE_LOGE("Not get mount path of %s!\n", diskId.c_str());
        return PVR_MOUNTPATH_NOT_EXIST;
    }
    if (!CreatePvrIdentity(mountDir)) {
        STORAGE_LOGE("Create pvr identity failed !\n");
        return PVR_IDENTITY_FAIL;
    }
    if (GetPvrDevState()) {
        NotifyPvrPath(VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, mountDir);
    }
    SetPvrMountPath(mountDir);
    SetPvrDevState(true);
    STORAGE_LOGI("Pvr dev is marked! pvr mountpath %s\n", mountDir.c_str());
    return PVR_SUCCESS;
}

bool StorageManagerService::MarkPvrDev(const std::string& diskId, bool isFormat) {
    if (diskId.empty()) {
        STORAGE_LOGE("diskId is NULL!\n");
        return false;
    }
    if (isFormat) {
        // Never two formats of one disk: a running job makes this step busy.
        std::string running;
        if (!m_formatJob.Claim(diskId, &running)) {
            STORAGE_LOGD("Formatting: %s ....\n", running.c_str());
            NotifyFormat(diskId, -2);
        } else {
            Format(diskId.c_str());
            m_formatJob.Release();
        }
    }
    int flag = mark_pvr_dev(diskId);
    SStorageMarkPvrInfo info = {};
    info.is_pvr_partition = flag == PVR_SUCCESS ? VYR_TRUE : VYR_FALSE;
    info.pvr_flag = static_cast<EStoragePvrFlag>(flag);
    std::snprintf(info.partition_id, sizeof(info.partition_id), "%s", diskId.c_str());
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_PVR_MARK, &info, sizeof(info));
    return true;
}
