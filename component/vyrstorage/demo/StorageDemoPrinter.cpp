#include "StorageDemoPrinter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "StorageEventCodes.h"

namespace {
const char* connectionName(uint8_t type) {
    switch (type) {
        case 4:
            return "HDD Int";
        case 5:
            return "USB Int";
        case 6:
            return "USB Ext";
        case 7:
            return "PTP";
        default:
            return "-";
    }
}

void showFlag(int flag) {
    static const char* const names[] = {"PVR_SUCCESS",         "PVR_CAPACITY_SMALLER_4G",
                                        "PVR_FORMAT_UNUSABLE", "PVR_MOUNTPATH_NOT_EXIST",
                                        "PVR_IDENTITY_FAIL",   "PVR_ERROR_PARAMS"};
    if (flag >= 0 && flag <= 5) {
        DEMO_LOGI("%s\n", names[flag]);
    } else {
        DEMO_LOGI("no this case %d\n", flag);
    }
}

// A field of a record shorter than its type holds zeros past the end.
template <typename T>
T recordOf(const void* data, unsigned len) {
    T out;
    std::memset(&out, 0, sizeof(out));
    if (data != nullptr) {
        std::memcpy(&out, data, len < sizeof(out) ? len : sizeof(out));
    }
    return out;
}

// A 32-bit field of a record, read as a plain number (a flag may hold any value).
int32_t int32At(const void* data, unsigned len, size_t offset) {
    int32_t v = 0;
    if (data != nullptr && len >= offset + sizeof(v)) {
        std::memcpy(&v, static_cast<const unsigned char*>(data) + offset, sizeof(v));
    }
    return v;
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A text payload without terminator: at most 99 bytes.
std::string pathText(const void* data, unsigned len) {
    char buf[100] = {};
    if (data != nullptr) {
        std::memcpy(buf, data, len < 99 ? len : 99);
    }
    return buf;
}

void showBenchmark(int type, const unsigned char* d, unsigned len) {
    if (d == nullptr || len < 10) {
        return;
    }
    long percent = d[1];
    long speed = static_cast<long>(be32(d + 2));
    long streams = static_cast<long>(be32(d + 6));
    unsigned code = static_cast<unsigned>(type) & 0xffff;
    if (d[0] == 8) {
        DEMO_LOGD("--- rcv: 0x%.4X Benchmark in progress: %ld percent\n", code, percent);
    } else if (d[0] == 0) {
        DEMO_LOGD("--- rcv: 0x%.4X ----------------------------------\n", code);
        DEMO_LOGD("Benchmark result received: %s\n", "NO_ERROR");
        DEMO_LOGD("<FS>: speed:                     %ld\n", speed);
        DEMO_LOGD("<FS>: nr of streams:             %ld\n", streams);
        DEMO_LOGD("<FS>: --------------------------------------------------\n");
    } else {
        DEMO_LOGD("<FS>: --- rcv: 0x%.4X Benchmark result received: %s %ld\n", code,
                  d[0] == 1 ? "ERROR" : "OTHER ERROR", static_cast<long>(d[0]));
    }
}
}  // namespace

void showVolumeTable(const SConnectedDevice* devices, int count) {
    DEMO_LOGI(
        " device                 | connect | fstype | label            | mountpoint                        "
        "        | size (MB) | size used (MB) |   Vendor |  Model |\n");
    const char* ruler =
        "------------------------+---------+--------+------------------+-------------------------------------"
        "------"
        "+-----------+----------------+----------+--------+\n";
    for (int i = 0; i < count; ++i) {
        const SConnectedDevice& d = devices[i];
        DEMO_LOGI("%s", ruler);
        DEMO_LOGI("%-23s | %-7s | %-6s | %-16s | %-41s | %9lld | %14lld |  %-10s| %-8s |\n", d.devName,
                  connectionName(d.devConnectionType), d.fsType, d.volumeName, d.mountPoint,
                  static_cast<long long>(d.devSize), static_cast<long long>(d.devUsedSize), d.devVendor,
                  d.devModel);
    }
    DEMO_LOGI("%s", ruler);
}

void showPvrDevGuideInfo(const SStoragePvrDevGuideInfo& info) {
    DEMO_LOGD("[stPvrGuideInfo]\n");
    DEMO_LOGD("  |-- bShow: %d \n", static_cast<int>(info.bShow));
    DEMO_LOGD(
        "  |-- enEvt: %d (0:Tsh not enough; 1:request format; 2:request select partition; 3:Pvr not enough; "
        "4:Butt)\n",
        static_cast<int>(info.enEvt));
    DEMO_LOGD("  |-- partitionNum: %d\n", info.s32PartitionNum);
    int parts = info.s32PartitionNum < 0 ? 0 : (info.s32PartitionNum > 32 ? 32 : info.s32PartitionNum);
    for (int i = 0; i < parts; ++i) {
        const SConnectedDevice& p = info.astPartition[i];
        DEMO_LOGD("  |-- [%d] %s, %s, %10lld MB, %s, \n", i, p.devName, p.fsType,
                  static_cast<long long>(p.devSize), p.mountPoint);
    }
    DEMO_LOGD("  |-- s32ConnectedDevNum: %d\n", info.s32ConnectedDevNum);
    int devs =
        info.s32ConnectedDevNum < 0 ? 0 : (info.s32ConnectedDevNum > 32 ? 32 : info.s32ConnectedDevNum);
    showVolumeTable(info.astConnectedDev, devs);
}

void StorageCallback(int type, void* data, unsigned len, void* /*prev*/) {
    DEMO_LOGD("Enter StorageCallback: msg 0x%x\n", type);
    const auto* d = static_cast<const unsigned char*>(data);
    switch (type) {
        case VYR_TV_EVT_STORAGE_DEV_MOUNT: {
            auto info = recordOf<SStorageHotPlugInfo>(data, len);
            info.mountPoint[sizeof(info.mountPoint) - 1] = 0;
            info.label[sizeof(info.label) - 1] = 0;
            info.fsType[sizeof(info.fsType) - 1] = 0;
            DEMO_LOGI("--- Mount device: ------------------------------\n");
            DEMO_LOGI("--- Mount point: %s \n", info.mountPoint);
            DEMO_LOGI("--- Fs type: %s \n", info.fsType);
            DEMO_LOGI("--- Label: %s \n", info.label);
            DEMO_LOGI("--- Label length: %d \n", info.u16LabelLen);
            break;
        }
        case VYR_TV_EVT_STORAGE_DEV_UMOUNT:
            if (data != nullptr && len > 0) {
                auto info = recordOf<SStorageHotPlugInfo>(data, len);
                info.mountPoint[sizeof(info.mountPoint) - 1] = 0;
                DEMO_LOGI("--- Unmount device: -----------------------------\n");
                DEMO_LOGI("--- Unmount point: %s \n", info.mountPoint);
            }
            break;
        case VYR_TV_EVT_STORAGE_CONNECT_STATE:
        case VYR_TV_EVT_STORAGE_DISCONNECT: {
            if (type == VYR_TV_EVT_STORAGE_CONNECT_STATE) {
                DEMO_LOGD("USB device plugin\n");
            } else {
                DEMO_LOGD("USB device plugout\n");
            }
            auto* info = new SStoragePvrDevGuideInfo(recordOf<SStoragePvrDevGuideInfo>(data, len));
            showPvrDevGuideInfo(*info);
            delete info;
            break;
        }
        case VYR_TV_EVT_STORAGE_DEV_BENCHMARK:
            showBenchmark(type, d, len);
            break;
        case VYR_TV_EVT_STORAGE_HDD_GET_SIZE:
            if (d != nullptr && len >= 4) {
                std::string name(reinterpret_cast<const char*>(d + 4), len - 4);
                DEMO_LOGI("%s size %lld Mb.\n", name.c_str(), static_cast<long long>(be32(d)));
            }
            break;
        case VYR_TV_EVT_STORAGE_FORMAT: {
            auto info = recordOf<SStorageFormatInfo>(data, len);
            info.devName[sizeof(info.devName) - 1] = 0;
            DEMO_LOGI("--- Format %s return %d.\n", info.devName, static_cast<int>(info.result));
            break;
        }
        case VYR_TV_EVT_STORAGE_PVR_MARK: {
            auto info = recordOf<SStorageMarkPvrInfo>(data, len);
            info.partition_id[sizeof(info.partition_id) - 1] = 0;
            DEMO_LOGD("dev %s Mark reuslt %d\n", info.partition_id, static_cast<int>(info.is_pvr_partition));
            showFlag(int32At(data, len, offsetof(SStorageMarkPvrInfo, pvr_flag)));
            break;
        }
        case VYR_TV_EVT_STORAGE_PVR_CHECK: {
            auto info = recordOf<SStorageCheckPvrInfo>(data, len);
            info.partition_id[sizeof(info.partition_id) - 1] = 0;
            DEMO_LOGD("Check dev id: %s\n", info.partition_id);
            showFlag(int32At(data, len, offsetof(SStorageCheckPvrInfo, pvr_flag)));
            break;
        }
        case VYR_TV_EVT_STORAGE_PVR_PLUG_OUT:
            DEMO_LOGI("Pvr device plug out! mount Path %s\n", pathText(data, len).c_str());
            break;
        case VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE:
            DEMO_LOGI("Pvr device changed! mount Path %s\n", pathText(data, len).c_str());
            break;
        default:
            break;
    }
}
