#pragma once
// Records of the storage events and of the queued requests. Little-endian,
// natural alignment; the sizes and offsets are what clients read.
#include <cstddef>
#include <cstdint>

#include "vyr_type.h"

typedef struct {
    bool boolValue1;
    bool boolValue2;
    int32_t intValue1;
    uint16_t ushortValue1;
    unsigned char buf1[100];
    unsigned char buf2[100];
} StorageManagerAction_t;

typedef struct {
    uint16_t u16LabelLen;
    unsigned char mountPoint[100];
    unsigned char label[32];
    char fsType[20];
} SStorageHotPlugInfo;

typedef struct {
    unsigned char devName[30];
    uint32_t result;
} SStorageFormatInfo;

typedef enum {
    PVR_SUCCESS = 0,
    PVR_CAPACITY_SMALLER_4G = 1,
    PVR_FORMAT_UNUSABLE = 2,
    PVR_MOUNTPATH_NOT_EXIST = 3,
    PVR_IDENTITY_FAIL = 4,
    PVR_ERROR_PARAMS = 5,
} EStoragePvrFlag;

typedef enum {
    PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_TSH = 0,
    PLUGIN_EVENT_REQUEST_FORMAT_PARTITION = 1,
    PLUGIN_EVENT_REQUEST_SELECT_PARTITION = 2,
    PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_RECORD = 3,
    PLUGIN_EVENT_BUTT = 4,
} E_PLUGIN_EVENT;

typedef struct {
    VYR_BOOL is_pvr_partition;
    EStoragePvrFlag pvr_flag;
    char partition_id[32];
} SStorageMarkPvrInfo;

typedef struct {
    EStoragePvrFlag pvr_flag;
    char partition_id[32];
} SStorageCheckPvrInfo;

typedef struct {
    VYR_BOOL is_ignore;
    VYR_BOOL is_pvr_partition;
    EStoragePvrFlag pvr_flag;
    int32_t index;
    int32_t partition_num;
    char partition_id[32];
} SStorageDiskInfo;

typedef struct {
    char devName[30];
    char mountPoint[100];
    char fsType[20];
    uint8_t devConnectionType;
    char devVendor[256];
    char devModel[256];
    char devSerialNr[256];
    uint64_t devId;
    uint64_t devSize;
    uint64_t devUsedSize;
    char volumeName[32];
    VYR_BOOL pvrDirFound;
} SConnectedDevice;

typedef struct {
    VYR_BOOL bShow;
    E_PLUGIN_EVENT enEvt;
    int32_t s32PartitionNum;
    SConnectedDevice astPartition[32];
    int32_t s32ConnectedDevNum;
    SConnectedDevice astConnectedDev[32];
} SStoragePvrDevGuideInfo;

// Connection types of a device (the table's DEVICCONN byte).
typedef enum _AS_HD_TYPE {
    AS_HD_DISK_TYPE_NONE = 0,
    AS_HD_DISK_TYPE_UNUSED1 = 1,
    AS_HD_DISK_TYPE_UNUSED2 = 2,
    AS_HD_DISK_TYPE_UNUSED3 = 3,
    AS_HD_DISK_TYPE_HDD_INTERNAL = 4,
    AS_HD_DISK_TYPE_UNUSED4 = 5,
    AS_HD_DISK_TYPE_USB_EXTERNAL = 6,
    AS_HD_DISK_TYPE_PTP = 7,
} AS_HD_DISK_TYPE;

static_assert(sizeof(StorageManagerAction_t) == 212 && offsetof(StorageManagerAction_t, intValue1) == 4 &&
                  offsetof(StorageManagerAction_t, ushortValue1) == 8 &&
                  offsetof(StorageManagerAction_t, buf1) == 10 &&
                  offsetof(StorageManagerAction_t, buf2) == 110,
              "request record layout");
static_assert(sizeof(SStorageHotPlugInfo) == 154 && offsetof(SStorageHotPlugInfo, label) == 102 &&
                  offsetof(SStorageHotPlugInfo, fsType) == 134,
              "hot-plug record layout");
static_assert(sizeof(SStorageFormatInfo) == 36 && offsetof(SStorageFormatInfo, result) == 32,
              "format record");
static_assert(sizeof(SStorageMarkPvrInfo) == 40 && sizeof(SStorageCheckPvrInfo) == 36 &&
                  sizeof(SStorageDiskInfo) == 52,
              "PVR records");
static_assert(sizeof(SConnectedDevice) == 984 && offsetof(SConnectedDevice, devConnectionType) == 150 &&
                  offsetof(SConnectedDevice, devId) == 920 && offsetof(SConnectedDevice, volumeName) == 944 &&
                  offsetof(SConnectedDevice, pvrDirFound) == 976,
              "device record layout");
static_assert(sizeof(SStoragePvrDevGuideInfo) == 63000 &&
                  offsetof(SStoragePvrDevGuideInfo, astPartition) == 16 &&
                  offsetof(SStoragePvrDevGuideInfo, s32ConnectedDevNum) == 31504 &&
                  offsetof(SStoragePvrDevGuideInfo, astConnectedDev) == 31512,
              "guide record layout");
