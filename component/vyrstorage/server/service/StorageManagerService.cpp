#define LOG_TAG "Storage@ManagerService"
#include "StorageManagerService.h"

#include "MountPass.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <unistd.h>

#include <binder/IPCThreadState.h>

#include "KadroApp.h"
#include "MountTable.h"
#include "SignalNo.h"
#include "NetCommandGate.h"
#include "StorageConfig.h"
#include "StorageEventCodes.h"
#include "StorageLog.h"
#include "vyremclient.h"

StorageManagerService theStorageManagerService;

namespace {
// Strings of a request record: buf1 may run on into buf2 (199 bytes at most,
// the zeroed record keeps them terminated).
std::string recordString(const CKadroMsg* msg, const unsigned char* field, size_t room) {
    if (msg->GetSignalPtr() == nullptr || msg->GetSignalLen() < sizeof(StorageManagerAction_t)) {
        return "";
    }
    const char* s = reinterpret_cast<const char*>(field);
    return std::string(s, strnlen(s, room));
}
const int kHotPlugRoom = 6;
}  // namespace

StorageManagerService::StorageManagerService() : m_PvrDevState(false), m_hddState(HddUnknown) {}

StorageManagerService::~StorageManagerService() {
    {
        std::lock_guard<std::mutex> lk(m_listingLock);
        m_listingStop = true;
    }
    m_listingWake.notify_all();
    if (m_listingThread.joinable()) {
        m_listingThread.join();
    }
    m_HotPlug.StopThreadAndWait();
    StopThreadAndWait();
}

int StorageManagerService::Init() {
    STORAGE_LOGI("--- StorageManagerService init. ---\n");
    srand(static_cast<unsigned int>(time(nullptr)));
    theRTC.SetDateTimeFound(true);
    // Room for the clients' commands and, beyond them, for hot-plug notices.
    if (CThreadObjectWithQueue::Init("/MQ_STORAGE_SRV", kClientQueueDepth + kHotPlugRoom, 0, false) != 0) {
        STORAGE_LOGE("ERROR: UsbDevDriver.Init() of the queue failed!");
    } else {
        STORAGE_LOGD("> StorageManagerService start!\n");
    }
    ClearMountPath();
    int rc = StartThread("STORAGE_SRV", 0, 0);
    if (rc < 0) {
        STORAGE_LOGE("StartThread STORAGE_SRV failed!\n");
    }
    m_HotPlug.RegisterCallbackQueue(GetQueueHandle(), 0, 0, 0);
    m_HotPlug.StartThread("CHotPlug", 0, 0);
    return rc;
}

int StorageManagerService::SendClientCmd(CKadroMsg* msg) {
    const int signal = msg->GetSignalName();
    const bool pass = signal == SIG_ID_STORAGE_MOUNT || signal == SIG_ID_STORAGE_UNMOUNT;
    std::string name;
    if (pass) {
        const auto* rec = static_cast<const StorageManagerAction_t*>(msg->GetSignalPtr());
        name = rec != nullptr ? recordString(msg, rec->buf1, sizeof rec->buf1) : "";
        // A name of no device costs no pass: the answer is the one a pass would give.
        bool known = signal == SIG_ID_STORAGE_MOUNT ? storage::NamesStorageDevice(name)
                                                    : storage::NamesMountedDevice(name);
        bool mounted = signal == SIG_ID_STORAGE_MOUNT && known && storage::IsMountedDevice(name);
        if (!known || mounted) {
            STORAGE_LOGW("%s of '%s' answered at once: %s\n",
                         signal == SIG_ID_STORAGE_MOUNT ? "mount" : "unmount", name.c_str(),
                         mounted ? "mounted already" : "no such device");
            msg->FreeSignal();
            int32_t none = 0;
            NotifyToStorageManager(signal == SIG_ID_STORAGE_MOUNT ? VYR_TV_EVT_STORAGE_DEV_MOUNT_END
                                                                  : VYR_TV_EVT_STORAGE_DEV_UMOUNT_END,
                                   &none, sizeof(none));
            return DONE;
        }
    }
    const pid_t client = android::IPCThreadState::self()->getCallingPid();
    std::lock_guard<std::mutex> lk(m_clientLock);
    if (pass) {
        // Each pass holds the worker for seconds: waiting requests for the same pass share it.
        if ((signal == SIG_ID_STORAGE_MOUNT && m_mountWaiting != 0) ||
            (signal == SIG_ID_STORAGE_UNMOUNT && m_queuedUnmounts.count(name) != 0)) {
            STORAGE_LOGD("pass for '%s' already waiting\n", name.c_str());
            msg->FreeSignal();
            return DONE;
        }
        bool clientWaits = m_mountWaiting == client;
        for (const auto& u : m_queuedUnmounts) {
            clientWaits = clientWaits || u.second == client;
        }
        if (clientWaits) {
            STORAGE_LOGW("client %d has a pass waiting already\n", static_cast<int>(client));
            msg->FreeSignal();
            return KADRO_ERR_QUEUE_FULL;
        }
    }
    if (m_clientQueued >= kClientQueueDepth) {
        msg->FreeSignal();
        return KADRO_ERR_QUEUE_FULL;
    }
    int rc = SendCmd(msg);
    if (rc == DONE) {
        ++m_clientQueued;
        ++m_clientSignals[signal];
        if (signal == SIG_ID_STORAGE_MOUNT) {
            m_mountWaiting = client;
        } else if (signal == SIG_ID_STORAGE_UNMOUNT) {
            m_queuedUnmounts[name] = client;
        }
    }
    return rc;
}

void StorageManagerService::TakeClientMsg(int signal, const std::string& name) {
    std::lock_guard<std::mutex> lk(m_clientLock);
    auto it = m_clientSignals.find(signal);
    if (it == m_clientSignals.end() || it->second == 0) {
        return;  // not a client's
    }
    --it->second;
    --m_clientQueued;
    if (signal == SIG_ID_STORAGE_MOUNT) {
        m_mountWaiting = 0;
    } else if (signal == SIG_ID_STORAGE_UNMOUNT) {
        m_queuedUnmounts.erase(name);
    }
}

void StorageManagerService::ClearMountPath() {
    const std::string root = storage::MountRoot();
    DIR* dir = opendir(root.c_str());
    int cleared = 0;
    if (dir != nullptr) {
        std::vector<storage::MountEntry> mounts = storage::ReadMountTable();
        while (struct dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            std::string path;
            if (!storage::IsStorageDeviceName(name) || !storage::MountPointFor(name, &path)) {
                continue;
            }
            STORAGE_LOGD("path: %s\n", path.c_str());
            bool used = false;
            for (const storage::MountEntry& m : mounts) {
                if (m.mountPoint == path) {
                    STORAGE_LOGD("%s is used!\n", m.mountPoint.substr(0, 63).c_str());
                    used = true;
                    break;
                }
            }
            if (used) {
                continue;
            }
            STORAGE_LOGD("clear path: %s\n", path.c_str());
            if (rmdir(path.c_str()) == 0) {
                ++cleared;
            }
        }
        closedir(dir);
    }
    STORAGE_LOGD("clear %d file in mount path\n", cleared);
}

void StorageManagerService::ProcessKadroMsg(CKadroMsg* argMsgPtr) {
    if (argMsgPtr == nullptr) {
        return;
    }
    const auto* rec = static_cast<const StorageManagerAction_t*>(argMsgPtr->GetSignalPtr());
    std::string buf1 = rec != nullptr ? recordString(argMsgPtr, rec->buf1, 199) : "";
    TakeClientMsg(argMsgPtr->GetSignalName(),
                  rec != nullptr ? recordString(argMsgPtr, rec->buf1, sizeof rec->buf1) : "");
    switch (argMsgPtr->GetSignalName()) {
        case SIG_ID_STORAGE_PLUG_OUT:
            STORAGE_LOGD("UnmountUsbDevices!\n");
            UnmountUsbDevices(nullptr);
            break;
        case SIG_ID_STORAGE_PLUG_IN:
            STORAGE_LOGD("MountUsbDevices!\n");
            MountUsbDevices(nullptr);
            break;
        case SIG_ID_STORAGE_GET_VOLUMES:
            GetStorageVolumes();
            break;
        case SIG_ID_STORAGE_GET_ALLOCATE_BYTES:
            STORAGE_LOGD("Get uuid from storageManager: %s\n", buf1.c_str());
            GetAllocatableBytes(buf1);
            break;
        case SIG_ID_STORAGE_GET_VOLUME:
            GetDevInfo(buf1.c_str(), static_cast<int>(buf1.size()));
            break;
        case SIG_ID_STORAGE_GET_UUID_FOR_PATH:
            GetUuidForPath(buf1);
            break;
        case SIG_ID_STORAGE_FORMAT:
            StartFormatJob(buf1);
            break;
        case SIG_ID_STORAGE_FORMAT_TIMEOUT:
            FormatTimeOut(argMsgPtr);
            break;
        case SIG_ID_STORAGE_SET_ALL_PARTITION:
            SetAllPartitions(reinterpret_cast<const unsigned char*>(buf1.c_str()),
                             rec != nullptr ? rec->intValue1 : 0);
            break;
        case SIG_ID_STORAGE_HDD_GET_SIZE:
            STORAGE_LOGD("Get device size: %s\n", buf1.c_str());
            GetDevSize(buf1.c_str(), static_cast<int>(buf1.size()));
            break;
        case SIG_ID_STORAGE_PVR_MARK_DEV:
            MarkPvrDev(buf1, rec != nullptr && argMsgPtr->GetSignalLen() >= sizeof(StorageManagerAction_t) &&
                                 rec->boolValue1);
            break;
        case SIG_ID_STORAGE_GET_PARTITION_USE:
            STORAGE_LOGD("Get device used: %s\n", buf1.c_str());
            GetDevUsedSize(buf1.c_str(), static_cast<int>(buf1.size()));
            break;
        case SIG_ID_STORAGE_MOUNT:
            MountUsbDevices(buf1.c_str());
            break;
        case SIG_ID_STORAGE_UNMOUNT:
            // A client names one device (or disk) by its whole name; anything else unmounts nothing.
            if (!storage::NamesMountedDevice(buf1)) {
                STORAGE_LOGW("unmount of '%s' refused: no such device mounted\n", buf1.c_str());
                int32_t none = 0;
                NotifyToStorageManager(VYR_TV_EVT_STORAGE_DEV_UMOUNT_END, &none, sizeof(none));
                break;
            }
            UnmountUsbDevices(buf1.c_str());
            break;
        case SIG_ID_STORAGE_READ_DIRS:
            // Over binder the request is the path alone: no flags byte travels.
            QueueListing(buf1 + '\0', rec != nullptr ? rec->intValue1 : 0,
                         rec != nullptr ? rec->ushortValue1 : 0);
            break;
        case SIG_ID_STORAGE_BENCHMARK:
            StartBenchmark(buf1);
            break;
        case SIG_ID_STORAGE_CANCEL_BENCHMARK:
            CancelBenchmark();
            break;
        case SIG_ID_STORAGE_BENCHMARK_PROGRESS:
            BenchmarkTick(argMsgPtr);
            break;
        case SIG_ID_STORAGE_COPY:
            if (rec != nullptr && argMsgPtr->GetSignalLen() >= sizeof(StorageManagerAction_t)) {
                // buf1 runs on into buf2: the request's real bytes are those 200.
                Copy(std::string(reinterpret_cast<const char*>(rec->buf1),
                                 sizeof(rec->buf1) + sizeof(rec->buf2)),
                     rec->intValue1);
            }
            break;
        case SIG_ID_STORAGE_SET_PROTECTED:
            SetProtected(buf1);
            break;
        case SIG_ID_STORAGE_GET_DIR_SIZE:
            GetDirSize(buf1);
            break;
        case SIG_ID_STORAGE_EXTRACT_COVER:
            ExtractCover(buf1, rec != nullptr ? recordString(argMsgPtr, rec->buf2, 99) : "");
            break;
        case SIG_ID_STORAGE_START_HDD: {
            std::lock_guard<std::mutex> lk(m_stateLock);
            STORAGE_LOGD("<FS> : power up HDD (state=%d)\n", m_hddState);
            // No drive is switched on this system; the state only records the request.
            if (m_hddState == HddUnknown || m_hddState == HddOff || m_hddState == HddStopping) {
                m_hddState = HddRunning;
            }
            break;
        }
        case SIG_ID_STORAGE_SHUTDOWN:
            if (rec != nullptr && argMsgPtr->GetSignalLen() >= sizeof(StorageManagerAction_t) &&
                rec->buf1[0] == 1) {
                std::lock_guard<std::mutex> lk(m_stateLock);
                m_hddState = HddOff;
            }
            break;
        default:
            STORAGE_LOGE("No this Message!\n");
            break;
    }
    argMsgPtr->FreeSignal();
}

void StorageManagerService::NotifyToStorageManager(int eventId, const void* msg, int len) {
    // The event manager copies the payload and never writes it.
    EMAL_Notify(static_cast<unsigned int>(eventId), const_cast<void*>(msg),
                len > 0 ? static_cast<unsigned int>(len) : 0u);
}

void StorageManagerService::SetPvrDevState(bool state) {
    std::lock_guard<std::mutex> lk(m_stateLock);
    m_PvrDevState = state;
}

bool StorageManagerService::GetPvrDevState() {
    std::lock_guard<std::mutex> lk(m_stateLock);
    return m_PvrDevState;
}

void StorageManagerService::SetPvrMountPath(std::string mountPath) {
    std::lock_guard<std::mutex> lk(m_stateLock);
    m_PvrMountPath = std::move(mountPath);
}

std::string StorageManagerService::GetPvrMountPath() {
    std::lock_guard<std::mutex> lk(m_stateLock);
    return m_PvrMountPath;
}

HddState StorageManagerService::GetHddState() {
    std::lock_guard<std::mutex> lk(m_stateLock);
    return m_hddState;
}

void StorageManagerService::GetDevTable() {
    m_DevTable.Rebuild();
}

int StorageManagerService::CopyConnectedDevices(SConnectedDevice* out, int max) {
    return m_DevTable.CopyConnectedDevices(out, max);
}

bool StorageManagerService::GetStorageVolumes() {
    storage::DevTableCopy copy = m_DevTable.Copy();
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_GET_STORAGE_VOLUMES, copy.table.data(), copy.tableLen);
    NotifyToStorageManager(VYR_TV_EVT_STORAGE_GET_DEV_TABLE, copy.records.data(),
                           static_cast<int>(copy.records.size() * sizeof(SConnectedDevice)));
    return false;
}

int StorageManagerService::systemCmd(const char* pCmd, int len) {
    return storage::systemCmd(pCmd, len);
}

int StorageManagerService::systemCmd(const char* pCmd, std::string& str) {
    return storage::systemCmd(pCmd, str);
}
