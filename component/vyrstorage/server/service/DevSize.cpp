#define LOG_TAG "Storage@ManagerService"
#include "DevSize.h"

#include <sys/statvfs.h>

#include "BlockProbe.h"
#include "MountTable.h"
#include "StorageConfig.h"
#include "StorageLog.h"

namespace storage {
namespace {
uint32_t ceilMegabytes(unsigned long long blocks, unsigned long long blockSize) {
    unsigned long long bytes = blocks * blockSize;
    return static_cast<uint32_t>((bytes + (1ull << 20) - 1) >> 20);
}
}  // namespace

void get_dev_usage(const std::string& devname, DETERMINE_DEV_SIZE_CALLBACK_DATA* data) {
    *data = DETERMINE_DEV_SIZE_CALLBACK_DATA();
    data->devname = devname;
    if (devname.empty()) {
        return;
    }
    const std::string root = MountRoot();
    for (const MountEntry& m : ReadMountTable()) {
        if (m.device != devname || !IsUnder(m.mountPoint, root)) {
            continue;
        }
        struct statvfs st;
        if (statvfs(m.mountPoint.c_str(), &st) != 0) {
            STORAGE_LOGE("--- total=%lu, used=%lu, avail=%lu\n", 0ul, 0ul, 0ul);
            return;
        }
        data->total = ceilMegabytes(st.f_blocks, st.f_frsize);
        data->used = ceilMegabytes(st.f_blocks - st.f_bfree, st.f_frsize);
        data->available = ceilMegabytes(st.f_bavail, st.f_frsize);
        return;
    }
}

uint32_t determine_dev_size(const std::string& devname) {
    DETERMINE_DEV_SIZE_CALLBACK_DATA data;
    get_dev_usage(devname, &data);
    if (data.total != 0) {
        return data.total;
    }
    if (!IsStorageDeviceNode(devname)) {
        return 0;  // never opens a node that is not one of the service's disks
    }
    return static_cast<uint32_t>(BlockDeviceBytes(devname) >> 20);
}

uint32_t determine_dev_used_size(const std::string& devname) {
    DETERMINE_DEV_SIZE_CALLBACK_DATA data;
    get_dev_usage(devname, &data);
    return data.used;
}

uint32_t determine_dev_size1(const std::string& devname) {
    DETERMINE_DEV_SIZE_CALLBACK_DATA data;
    get_dev_usage(devname, &data);
    return data.total;
}

int32_t AllocatableMegabytes(uint32_t size, uint32_t used) {
    return static_cast<int32_t>(static_cast<int64_t>(size) - static_cast<int64_t>(used));
}

}  // namespace storage
