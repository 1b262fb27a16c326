#define LOG_TAG "Storage@ManagerService"
// The volume queries and directory creation of the service, each answered by
// its event. A query names a device by client text: only nodes of the current
// table are looked at, so nothing else is ever opened or read.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "DevSize.h"
#include "ConfinedPath.h"
#include "DevTable.h"
#include "KadroApp.h"
#include "StorageConfig.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "StorageManagerService.h"
#include "VolumeLookup.h"
#include "vyrhost/unique_fd.h"

namespace {
std::string deviceText(const char* pDev, int len, size_t max) {
    if (pDev == nullptr || len < 0) {
        return "";
    }
    size_t room = static_cast<size_t>(len) < max ? static_cast<size_t>(len) : max;
    return std::string(pDev, strnlen(pDev, room));
}

// The size answer: megabytes (4 bytes big-endian), then the device text with its NUL.
std::vector<unsigned char> sizeAnswer(uint32_t size, const std::string& device) {
    std::vector<unsigned char> out(4 + device.size() + 1, 0);
    out[0] = static_cast<unsigned char>(size >> 24);
    out[1] = static_cast<unsigned char>(size >> 16);
    out[2] = static_cast<unsigned char>(size >> 8);
    out[3] = static_cast<unsigned char>(size);
    std::memcpy(out.data() + 4, device.data(), device.size());
    return out;
}
}  // namespace

void StorageManagerService::GetDevInfo(const char* pDev, int len) {
    std::string device = deviceText(pDev, len, 63);
    STORAGE_LOGD("-- buf=%s, len=%d\n", device.c_str(), len);
    unsigned char block[1100] = {};
    storage::TlvWriter w(block, sizeof(block), 1);
    size_t n = 0;
    if (m_DevTable.HasNode(device)) {
        n = storage::add_dev_info(device, storage::GetMtpDeviceNr(device), &w);
    } else {
        STORAGE_LOGE("%s is no device of the table\n", device.c_str());
    }
    block[0] = n > 0 ? 0 : 1;
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_GET_DEV_INFO, block, static_cast<int>(1 + n));
}

void StorageManagerService::GetDevSize(const char* pDev, int len) {
    std::string device = deviceText(pDev, len, 63);
    STORAGE_LOGD("get buf: %s\n", device.c_str());
    uint32_t size = m_DevTable.HasNode(device) ? storage::determine_dev_size(device) : 0;
    std::vector<unsigned char> out = sizeAnswer(size, device);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_HDD_GET_SIZE, out.data(), static_cast<int>(out.size()));
}

void StorageManagerService::GetDevUsedSize(const char* pDev, int len) {
    std::string device = deviceText(pDev, len, 63);
    uint32_t used = m_DevTable.HasNode(device) ? storage::determine_dev_used_size(device) : 0;
    std::vector<unsigned char> out = sizeAnswer(used, device);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_HDD_GET_PARTITION_USE, out.data(),
                           static_cast<int>(out.size()));
}

bool StorageManagerService::GetAllocatableBytes(const std::string& storageUuid) {
    if (storageUuid.empty()) {
        STORAGE_LOGE("param storageUuid is null!\n");
        return true;
    }
    char dev[30] = {};
    if (storage::get_dev_name_for_uuid(storageUuid.c_str(), dev, sizeof(dev)) != 0) {
        STORAGE_LOGE("get device name failed! (%s)\n", storageUuid.c_str());
        return true;
    }
    int32_t mb = storage::AllocatableMegabytes(storage::determine_dev_size(dev),
                                               storage::determine_dev_used_size(dev));
    if (mb < 0) {
        STORAGE_LOGE("The Storage allocatable bytes less than 0!\n");
    } else {
        STORAGE_LOGD("The Storage allocatable bytes: %dMiB\n", mb);
    }
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_GET_ALLOCATE_BYTES, &mb, sizeof(mb));
    return true;
}

bool StorageManagerService::GetUuidForPath(const std::string& mountPoint) {
    if (mountPoint.empty()) {
        STORAGE_LOGE("Param mountPoint is null!\n");
        return true;
    }
    char dev[30] = {};
    if (storage::get_dev_name_for_mount_point(mountPoint.c_str(), dev, sizeof(dev)) != 0) {
        STORAGE_LOGE("Get dev name failed!\n");
    }
    char uuid[50] = {};
    if (storage::get_uuid_for_dev_name(dev, uuid, sizeof(uuid)) != 0) {
        STORAGE_LOGE("Get uuid failed!\n");
        return true;
    }
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_GET_UUID_FOR_PATH, uuid, static_cast<int>(strlen(uuid)));
    STORAGE_LOGD("Mount point: %s -> uuid: %s \n", mountPoint.c_str(), uuid);
    return true;
}

namespace {
int makeClientDir(const char* pPath, int len) {
    if (pPath == nullptr || len < 1) {
        STORAGE_LOGE("-- not enought input data\n");
        return 1;
    }
    std::string path = pPath;
    if (!storage::IsAllowedClientPath(path)) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", -1, "outside the allowed roots", EACCES);
        return 2;
    }
    // Made and stamped by descriptor beneath the root: a folder swapped for a link meanwhile
    // cannot take the folders, the mode or the time out of it.
    vyrhost::UniqueFd dir;
    int rc = storage::MakeDirsBeneath(path, 0777, &dir);
    if (rc == EEXIST) {
        STORAGE_LOGD("-- dir(%s) does already exist --> nothing to do\n", path.c_str());
        return 0;
    }
    if (rc != 0 || fchmod(dir.get(), 0777) != 0) {
        int err = rc != 0 ? rc : errno;
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", -1, strerror(err), err);
        return 2;
    }
    M_DateTime now = {};
    if (!theRTC.GetCurrentDateTimeLocal(now)) {
        return 0;
    }
    // The time stamp of the current minute, as "touch -t YYYYMMDDhhmm" gives it.
    struct tm t = {};
    t.tm_year = now.Year - 1900;
    t.tm_mon = now.Month - 1;
    t.tm_mday = now.Day;
    t.tm_hour = now.Hours;
    t.tm_min = now.Minutes;
    t.tm_isdst = -1;
    time_t when = mktime(&t);
    struct timespec times[2] = {{when, 0}, {when, 0}};
    return when != static_cast<time_t>(-1) && futimens(dir.get(), times) == 0 ? 0 : 1;
}
}  // namespace

bool StorageManagerService::CreateDir(const char* pPath, int len) {
    unsigned char result = static_cast<unsigned char>(makeClientDir(pPath, len));
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_CREATE_DIR, &result, 1);
    return result == 0;
}
