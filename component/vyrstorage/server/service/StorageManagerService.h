#pragma once
// The storage service: a thread with the message queue "/MQ_STORAGE_SRV"
// whose worker carries out the queued commands of the command hub and the
// plug signals of the hot-plug watcher, and reports outcomes as storage
// events. One lock guards the state that binder threads, the worker and
// jobs share; it is never held across a tool run, a sleep or an event.
#include <mutex>
#include <string>

#include "HotPlug.h"
#include "ObservableCallbackQueue.h"
#include "StorageRecords.h"
#include "ThreadObject.h"
#include "TimeOutTimer.h"

typedef enum _HddState {
    HddNoHdd = -2,
    HddUnknown = -1,
    HddOff = 0,
    HddStarting = 1,
    HddRunning = 2,
    HddStopping = 3,
} HddState;

class StorageManagerService : public CThreadObjectWithQueue, public CObservableCallbackQueue {
public:
    StorageManagerService();
    ~StorageManagerService() override;

    int Init();
    void ClearMountPath();
    void ProcessKadroMsg(CKadroMsg* argMsgPtr) override;
    void NotifyToStorageManager(int eventId, void* msg, int len);

    void SetPvrDevState(bool state);
    bool GetPvrDevState();
    void SetPvrMountPath(std::string mountPath);
    std::string GetPvrMountPath();
    HddState GetHddState();

    // Mounting and unmounting passes; the number of file systems mounted or unmounted.
    int MountUsbDevices(const char* pDevName);
    int UnmountUsbDevices(const char* pDevName);
    int MountMtpDevices();
    int UnmountMtpDevices();
    int MountPvrPartitionProcess();
    int UnmountPvrPartitionProcess();

    // Device table.
    void GetDevTable();
    bool GetStorageVolumes();
    // A copy of the connected-device records (count returned).
    int CopyConnectedDevices(SConnectedDevice* out, int max);

    // Recording-device checks that mounting needs.
    int GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& stPvrGuideInfo);
    std::string GetPartitionFsType(const std::string& partitionId);
    bool CreatePvrIdentity(const std::string& path);
    bool FindPvrIdentityFromStorage(const std::string& path, char* pvrIdentity, int pvrIdentityLen);

    // Command lines for the network manager.
    int systemCmd(const char* pCmd, int len);
    int systemCmd(const char* pCmd, std::string& str);

private:
    struct PvrSettings {
        bool rec;
        bool tshift;
        int sizeLimit;
        std::string identity;
    };
    static PvrSettings ReadPvrSettings();
    // The stops before a selection step; after a mount pass a chosen device
    // stops it, after an unmount pass a missing one does.
    bool PvrSelectionStops(const PvrSettings& s, bool afterMount);
    static bool FitForPvr(const SConnectedDevice& dev, const PvrSettings& s);
    bool FindMatchingIdentity(const PvrSettings& s, int count, SConnectedDevice* devs, int* firstFit);
    void SendGuideInfo(int eventId);

    std::mutex m_stateLock;
    unsigned char m_SendBuf[50000];
    int m_DevTabBufLen;
    unsigned char m_DevTabBuf[2048];
    TimeOutTimer TosvBenchmarkProgress;
    TimeOutTimer TosvFormat;
    std::string m_FormatDev;
    bool m_PvrDevState;
    std::string m_PvrMountPath;
    int m_DeviceCnt;
    SConnectedDevice m_ConnectedDevice[32];
    CHotPlug m_HotPlug;
    HddState m_hddState;
};

extern StorageManagerService theStorageManagerService;
