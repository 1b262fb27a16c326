#pragma once
// The storage service: a thread with the message queue "/MQ_STORAGE_SRV"
// whose worker carries out the queued commands of the command hub and the
// plug signals of the hot-plug watcher. It is the dispatcher of its parts
// (device table, mount pass, recording-device choice, network-command
// gate): they return results, and only the service raises storage events.
// m_stateLock guards the recording-device and HDD state that binder threads,
// the worker and jobs share; it is never held across a tool run, a sleep or
// an event.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>

#include "Benchmark.h"
#include "CopyJob.h"
#include "DevTable.h"
#include "FilePrimitives.h"
#include "HotPlug.h"
#include "ObservableCallbackQueue.h"
#include "Partitioning.h"
#include "PvrChoice.h"
#include "StorageRecords.h"
#include "ThreadObject.h"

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
    // Posts a client's command. At most kClientQueueDepth of them wait at once,
    // so hot-plug notices always find room. A mount or unmount naming no device
    // of the service, a mount of a device already mounted, is answered at once;
    // a mount joins a mount pass already waiting (each pass mounts every
    // device), and a client has at most one pass waiting, so that its requests
    // hold others back by one pass at most.
    int SendClientCmd(CKadroMsg* msg);
    static const int kClientQueueDepth = 10;
    void ProcessKadroMsg(CKadroMsg* argMsgPtr) override;
    // Raises one storage event; the event manager copies the payload before it returns.
    void NotifyToStorageManager(int eventId, const void* msg, int len);

    void SetPvrDevState(bool state);
    bool GetPvrDevState();
    void SetPvrMountPath(std::string mountPath);
    std::string GetPvrMountPath();
    HddState GetHddState();

    // Mounting and unmounting passes with their events; the number of file systems mounted or unmounted.
    int MountUsbDevices(const char* pDevName);
    int UnmountUsbDevices(const char* pDevName);
    // Recording-device choice after a pass, carried out with its events.
    int MountPvrPartitionProcess();
    int UnmountPvrPartitionProcess();

    // Device table.
    void GetDevTable();
    bool GetStorageVolumes();
    // A copy of the connected-device records (count returned).
    int CopyConnectedDevices(SConnectedDevice* out, int max);

    // Volume queries of the worker, each answered by its event; the device must be in the table.
    void GetDevInfo(const char* pDev, int len);
    void GetDevSize(const char* pDev, int len);
    void GetDevUsedSize(const char* pDev, int len);
    bool GetAllocatableBytes(const std::string& storageUuid);
    bool GetUuidForPath(const std::string& mountPoint);
    // Creates a directory under the allowed roots (binder thread); true when the result is 0.
    bool CreateDir(const char* pPath, int len);

    // Formatting a device of the table whole, with its events.
    bool Format(const char* volId);
    bool SetAllPartitions(const unsigned char* buf, int len);
    // The format job's part, for tests of its time-out.
    storage::FormatJob& FormatJobState() { return m_formatJob; }

    // Marks a device as the recording device (worker), optionally formatting it first.
    bool MarkPvrDev(const std::string& diskId, bool isFormat);

    // Recording-device checks that mounting needs.
    int GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& stPvrGuideInfo);
    std::string GetPartitionFsType(const std::string& partitionId);
    bool CreatePvrIdentity(const std::string& path);
    bool FindPvrIdentityFromStorage(const std::string& path, char* pvrIdentity, int pvrIdentityLen);

    // File operations (binder threads; SetProtected on the worker), each raising its status
    // event. `request` holds the real bytes of the request buffer.
    bool DeleteDir(const std::string& request, int cMode, int len);
    bool DeleteFile(const std::string& request, int len);
    bool RenameFile(const std::string& request);
    bool Move(const std::string& request);
    bool WriteFile(const std::string& request);
    void SetProtected(const std::string& request);
    int GetDirSize(const std::string& path);
    uint8_t CopyFile(const char* pSrc, const char* pDst);
    int CopyDir(const char* pSrcPath, const char* pDstPath);
    // The remote file primitives' descriptor table.
    storage::FileDescriptors& Files() { return m_files; }
    // Starts a background copy or, with an empty source, cancels one (worker).
    void Copy(const std::string& buf, int len);
    int NotifyDiscOutOfSpace(int cmdId);
    // A link to the cover file under the share folder, answered by its event (worker).
    int ExtractCover(const std::string& sourceFolder, const std::string& fileName);

    // The directory listing: its chunks are raised as they fill.
    bool ReadDirAdvanced(const std::string& request, int len, uint16_t aCmdID);
    // A client's listing, run in turn on the listing thread so that a big folder or
    // playlist never holds the worker; at most kListingQueueDepth wait, past that a
    // listing is answered with the empty chunk at once.
    void QueueListing(const std::string& request, int len, uint16_t aCmdID);
    static const size_t kListingQueueDepth = 16;

    // The disk benchmark (worker): start, cancel and its progress ticks.
    bool StartBenchmark(const std::string& mountPoint);
    void CancelBenchmark();
    void BenchmarkTick(const CKadroMsg* msg);
    // The benchmark's part, for tests of its ticks.
    storage::BenchmarkJob& BenchmarkState() { return m_benchmark; }
    storage::CopyJob& CopyJobState() { return m_copyJob; }

    // Command lines for the network manager.
    int systemCmd(const char* pCmd, int len);
    int systemCmd(const char* pCmd, std::string& str);

private:
    // A size of a device of the table (0 for any other text), answered by `eventId`.
    void SendSize(int eventId, const std::string& device, uint32_t (*measure)(const std::string&));
    void StartFormatJob(const std::string& device);
    void FormatTimeOut(const CKadroMsg* msg);
    void NotifyFormat(const std::string& device, int result);
    // A node of the current device table that is one of the service's disks or partitions.
    bool IsFormattableDevice(const std::string& node);
    int mark_pvr_dev(const std::string& diskId);
    void ChoosePvrDevice(storage::PvrPass pass);
    void SendGuideInfo(int eventId);
    void NotifyPvrPath(int eventId, const std::string& path);

    // A client's message leaves the books as the worker takes it.
    void TakeClientMsg(int signal, const std::string& name);

    std::mutex m_clientLock;
    int m_clientQueued = 0;
    std::map<int, int> m_clientSignals;             // waiting client messages by signal
    pid_t m_mountWaiting = 0;                       // the client of the waiting mount pass, 0 for none
    std::map<std::string, pid_t> m_queuedUnmounts;  // names of waiting unmount passes, by client

    struct Listing {
        std::string request;
        int len;
        uint16_t cmdId;
    };
    void ListingLoop();
    std::mutex m_listingLock;
    std::condition_variable m_listingWake;
    std::deque<Listing> m_listings;
    bool m_listingStop = false;
    std::thread m_listingThread;

    std::mutex m_stateLock;
    bool m_PvrDevState;
    std::string m_PvrMountPath;
    storage::DeviceTable m_DevTable;
    storage::FormatJob m_formatJob;
    storage::CopyJob m_copyJob;
    storage::BenchmarkJob m_benchmark;
    storage::FileDescriptors m_files;
    CHotPlug m_HotPlug;
    HddState m_hddState;
};

extern StorageManagerService theStorageManagerService;
