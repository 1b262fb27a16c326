#define LOG_TAG "Storage@ManagerService"
// Formatting on the service: the format job with its busy and time-out
// answers, Format and SetAllPartitions. The records come from Partitioning.h;
// the events are raised here.
#include <cstring>
#include <unistd.h>

#include "DevSize.h"
#include "MountPass.h"
#include "Partitioning.h"
#include "SignalNo.h"
#include "StorageConfig.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "StorageManagerService.h"
#include "StorageProperties.h"

namespace {
constexpr unsigned int kFormatTimeOutRecMs = 60000;
constexpr unsigned int kFormatTimeOutMs = 15000;
}  // namespace

void StorageManagerService::NotifyFormat(const std::string& device, int result) {
    SStorageFormatInfo info = storage::FormatRecord(device, result);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_FORMAT, &info, sizeof(info));
}

bool StorageManagerService::IsFormattableDevice(const std::string& node) {
    return storage::IsStorageDeviceNode(node) && m_DevTable.HasNode(node);
}

void StorageManagerService::StartFormatJob(const std::string& device) {
    std::string running;
    if (!m_formatJob.Claim(device, &running)) {
        STORAGE_LOGD("Formatting: %s ....\n", running.c_str());
        NotifyFormat(device, -2);
        return;
    }
    STORAGE_LOGD("Format: %s\n", device.c_str());
    bool rec = storage::GetBoolProperty(storage::kPvrRecEnableKey, false);
    m_formatJob.StartTimer(rec ? kFormatTimeOutRecMs : kFormatTimeOutMs, SIG_ID_STORAGE_FORMAT_TIMEOUT,
                           GetQueueHandle());
    int err = m_formatJob.Start([this, device] { Format(device.c_str()); });
    if (err != 0) {
        STORAGE_LOGE("***E: creating format thread: %d\n", err);
        NotifyFormat(device, -1);
    }
}

void StorageManagerService::FormatTimeOut(const CKadroMsg* msg) {
    std::string device;
    if (!m_formatJob.IsTimeOut(msg, &device)) {
        return;  // a late message of an earlier run
    }
    STORAGE_LOGD("SIG_ID_STORAGE_FORMAT_TIMEOUT: %s\n", device.c_str());
    NotifyFormat(device, -3);
}

bool StorageManagerService::Format(const char* volId) {
    if (volId == nullptr) {
        return false;
    }
    std::string path = volId;
    unsigned char layout[65];
    int len = 0;
    if (path.size() + 1 > 30) {
        return false;
    }
    if (!IsFormattableDevice(path)) {
        // Only a disk or partition of the table is ever unmounted or formatted.
        STORAGE_LOGE("%s is no device of the table: not formatted\n", path.c_str());
        NotifyFormat(path, -1);
        return true;
    }
    uint32_t size = storage::determine_dev_size(path) - 5;
    STORAGE_LOGD("Device/Partiton: %s, size: %d MB.\n", path.c_str(), static_cast<int>(size));
    storage::BuildPartitionLayout(path, size, layout, &len);
    bool ret = SetAllPartitions(layout, len);
    NotifyFormat(path, ret ? 0 : -1);
    return true;
}

bool StorageManagerService::SetAllPartitions(const unsigned char* buf, int /*len*/) {
    if (buf == nullptr) {
        STORAGE_LOGE("invalid params.");
        return false;
    }
    const char* text = reinterpret_cast<const char*>(buf);
    std::string path(text, strnlen(text, 30));
    STORAGE_LOGI("-- %s\n", path.c_str());
    if (!IsFormattableDevice(path)) {
        STORAGE_LOGE("%s is no device of the table: not formatted\n", path.c_str());
        std::vector<unsigned char> record = storage::SetAllPartitionsRecord(5, path, 0);
        NotifyToStorageManager(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION, record.data(),
                               static_cast<int>(record.size()));
        return false;
    }
    bool rec = storage::GetBoolProperty(storage::kPvrRecEnableKey, false);
    const storage::GuidPartitionInfo* row = storage::GetPartitionInfo(rec ? "ext2" : "vfat");
    // No pass mounts the device from here until its own remount below.
    storage::HoldDeviceFromPasses(path);
    UnmountUsbDevices(path.c_str());
    STORAGE_LOGD("start format '%s' (%s)\n", path.c_str(), row->format);
    unsigned char status = storage::call_system(storage::FormatCommand(*row, path)) == 0 ? 0 : 5;
    sync();
    storage::ReleaseDeviceToPasses(path);
    // Mounted again whether or not the format succeeded.
    MountUsbDevices(path.c_str());
    uint32_t newSize = storage::determine_dev_size(path);
    STORAGE_LOGI("new partition size=%d\n", static_cast<int>(newSize));
    std::vector<unsigned char> record = storage::SetAllPartitionsRecord(status, path, newSize);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_SET_ALL_PARTITION, record.data(),
                           static_cast<int>(record.size()));
    return status == 0;
}
