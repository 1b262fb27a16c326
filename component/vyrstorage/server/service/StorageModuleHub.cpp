#define LOG_TAG "Storage@ModuleHub"
#include "StorageModuleHub.h"

#include <binder/IBinder.h>
#include <binder/IPCThreadState.h>
#include <binder/Parcel.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cutils/properties.h>
#include <map>
#include <memory>
#include <mutex>

#include "KadroMsg.h"
#include "SignalNo.h"
#include "StorageLog.h"
#include "StorageManagerService.h"
#include "StorageModuleCmd.h"
#include "FilePrimitives.h"
#include "PvrCheck.h"
#include "StorageProperties.h"

using android::Parcel;

namespace {
constexpr size_t kSingleStringMax = 199;  // buf1 running on into buf2
constexpr size_t kFieldStringMax = 99;    // one string per field

// How a queued command's arguments fill the request record.
enum class Args {
    None,         // posted without payload
    EmptyRecord,  // the zeroed record is attached
    Str,          // string -> buf1 (up to 199 bytes)
    StrInt,       // string -> buf1, int32 -> intValue1
    StrBool,      // string -> buf1, bool -> boolValue1
    StrIntI64,    // string -> buf1, int32 -> intValue1, int64 -> ushortValue1 (low 16 bits)
    StrStr,       // string -> buf1, string -> buf2 (each below 100 bytes)
    Char,         // char -> buf1[0]
};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using RequestRecord = std::unique_ptr<StorageManagerAction_t, FreeDeleter>;

struct QueuedCommand {
    int code;
    int signal;
    Args args;
};

const QueuedCommand kQueued[] = {
    {STORAGE_GET_ALLOCATE_BYTES, SIG_ID_STORAGE_GET_ALLOCATE_BYTES, Args::Str},
    {STORAGE_GET_DEVICE_SIZE, SIG_ID_STORAGE_HDD_GET_SIZE, Args::StrInt},
    {STORAGE_GET_PARTITION_USE, SIG_ID_STORAGE_GET_PARTITION_USE, Args::StrInt},
    {STORAGE_GET_STORAGE_VOLUME, SIG_ID_STORAGE_GET_VOLUME, Args::Str},
    {STORAGE_GET_STORAGE_VOLUMES, SIG_ID_STORAGE_GET_VOLUMES, Args::None},
    {STORAGE_GET_UUID_FOR_PATH, SIG_ID_STORAGE_GET_UUID_FOR_PATH, Args::Str},
    {STORAGE_DEV_MOUNT, SIG_ID_STORAGE_MOUNT, Args::Str},
    {STORAGE_DEV_UMOUNT, SIG_ID_STORAGE_UNMOUNT, Args::Str},
    {STORAGE_DEV_FORMAT, SIG_ID_STORAGE_FORMAT, Args::Str},
    {STORAGE_DEV_BENCHMARK, SIG_ID_STORAGE_BENCHMARK, Args::Str},
    {STORAGE_DEV_CANCEL_BENCHMARK, SIG_ID_STORAGE_CANCEL_BENCHMARK, Args::None},
    {STORAGE_SET_ALL_PARTITION, SIG_ID_STORAGE_SET_ALL_PARTITION, Args::StrInt},
    {STORAGE_PVR_MARK_DEV, SIG_ID_STORAGE_PVR_MARK_DEV, Args::StrBool},
    {STORAGE_READ_DIRS, SIG_ID_STORAGE_READ_DIRS, Args::StrIntI64},
    {STORAGE_GET_DIR_SIZE, SIG_ID_STORAGE_GET_DIR_SIZE, Args::Str},
    {STORAGE_COPY, SIG_ID_STORAGE_COPY, Args::StrInt},
    {STORAGE_SET_PROTECTED, SIG_ID_STORAGE_SET_PROTECTED, Args::Str},
    {STORAGE_EXTRACT_COVER, SIG_ID_STORAGE_EXTRACT_COVER, Args::StrStr},
    {STORAGE_START_HDD, SIG_ID_STORAGE_START_HDD, Args::EmptyRecord},
    {STORAGE_SHUTDOWN, SIG_ID_STORAGE_SHUTDOWN, Args::Char},
};

bool copyString(unsigned char* field, const char* s, size_t maxLen) {
    if (s == nullptr) {
        return false;
    }
    size_t n = std::strlen(s);
    if (n > maxLen) {
        return false;
    }
    std::memcpy(field, s, n);
    return true;
}

// Reads the arguments into the zeroed record; false refuses the command.
bool fillRecord(const Parcel& request, Args args, StorageManagerAction_t* rec) {
    switch (args) {
        case Args::None:
        case Args::EmptyRecord:
            return true;
        case Args::Char:
            rec->buf1[0] = static_cast<unsigned char>(request.readChar());
            return true;
        case Args::StrStr: {
            const char* first = request.readCString();
            const char* second = request.readCString();
            return copyString(rec->buf1, first, kFieldStringMax) &&
                   copyString(rec->buf2, second, kFieldStringMax);
        }
        default:
            break;
    }
    const char* s = request.readCString();
    if (!copyString(rec->buf1, s, kSingleStringMax)) {
        return false;
    }
    if (args == Args::StrInt || args == Args::StrIntI64) {
        rec->intValue1 = request.readInt32();
    }
    if (args == Args::StrBool) {
        rec->boolValue1 = request.readBool();
    }
    if (args == Args::StrIntI64) {
        rec->ushortValue1 = static_cast<uint16_t>(request.readInt64() & 0xffff);
    }
    return true;
}

// fillRecord, with the debug line the format command logs once its argument is read.
bool readQueuedArgs(const Parcel& request, int code, Args args, StorageManagerAction_t* rec) {
    if (!fillRecord(request, args, rec)) {
        return false;
    }
    if (code == STORAGE_DEV_FORMAT) {
        STORAGE_LOGD("STORAGE_DEV_FORMAT volId:%s len %d\n", rec->buf1,
                     static_cast<int>(std::strlen(reinterpret_cast<char*>(rec->buf1))));
    }
    return true;
}

const QueuedCommand* findQueued(int code) {
    for (const QueuedCommand& q : kQueued) {
        if (q.code == code) {
            return &q;
        }
    }
    return nullptr;
}

void setPvrSizeLimit(const Parcel& request) {
    bool rec = storage::GetBoolProperty(storage::kPvrRecEnableKey, false);
    bool tshift = storage::GetBoolProperty(storage::kPvrTshiftEnableKey, false);
    uint32_t stored = static_cast<uint32_t>(storage::GetIntProperty(storage::kPvrDeviceSizeLimitKey, 0));
    uint32_t newSize = request.readUint32();
    if ((rec || tshift) && newSize != stored && newSize >= 1800) {
        char text[32];
        std::snprintf(text, sizeof(text), "%u", newSize);
        property_set(storage::kPvrDeviceSizeLimitKey, text);
    }
}

constexpr size_t kPathPairBuf = 512;

// The rename and move buffer: the flag, then both paths with their terminators, zero-filled.
bool pathPairRequest(const Parcel& request, std::string* out) {
    const char* src = request.readCString();
    const char* dst = request.readCString();
    bool isPvrRec = request.readBool();
    if (src == nullptr || dst == nullptr || 1 + std::strlen(src) + 1 + std::strlen(dst) + 1 > kPathPairBuf) {
        return false;
    }
    out->assign(1, isPvrRec ? 1 : 0);
    out->append(src).push_back('\0');
    out->append(dst).push_back('\0');
    out->resize(kPathPairBuf, '\0');
    return true;
}

// A POSIX-style result: the value and, when negative, the error number.
void writePosix(Parcel* reply, int64_t ret, int err) {
    reply->writeInt32(static_cast<int32_t>(ret));
    if (ret < 0) {
        reply->writeInt32(err);
    }
}

// The file operations and primitives; false when `code` is none of them.
bool runFileCommand(int code, const Parcel& request, Parcel* reply) {
    StorageManagerService& service = theStorageManagerService;
    storage::FileDescriptors& files = service.Files();
    switch (code) {
        case STORAGE_DELETE_DIR: {
            const char* path = request.readCString();
            int32_t mode = request.readInt32();
            int32_t len = request.readInt32();
            // The real buffer is the path and its terminator: no flag byte travels.
            reply->writeBool(path != nullptr && service.DeleteDir(std::string(path) + '\0', mode, len));
            return true;
        }
        case STORAGE_DELETE_FILE: {
            const char* path = request.readCString();
            int32_t len = request.readInt32();
            reply->writeBool(path != nullptr && service.DeleteFile(std::string(path) + '\0', len));
            return true;
        }
        case STORAGE_COPY_FILE: {
            const char* src = request.readCString();
            const char* dst = request.readCString();
            reply->writeBool(service.CopyFile(src, dst) == 0);
            return true;
        }
        case STORAGE_COPY_DIRS: {
            const char* src = request.readCString();
            const char* dst = request.readCString();
            reply->writeBool(service.CopyDir(src, dst) == 0);
            return true;
        }
        case STORAGE_RENAME_FILE:
        case STROAGE_VYR_MOVE: {
            std::string buf;
            bool ok = pathPairRequest(request, &buf);
            reply->writeBool(ok &&
                             (code == STORAGE_RENAME_FILE ? service.RenameFile(buf) : service.Move(buf)));
            return true;
        }
        case STORAGE_WRITE_FILE: {
            const char* path = request.readCString();
            int32_t size = request.readInt32();
            const void* data = size >= 0 ? request.readInplace(static_cast<size_t>(size)) : nullptr;
            if (path == nullptr || size < 0 || (size > 0 && data == nullptr)) {
                reply->writeBool(false);
                return true;
            }
            std::string buf(path);
            buf.push_back('\0');
            buf.append(static_cast<const char*>(data), static_cast<size_t>(size));
            reply->writeBool(service.WriteFile(buf));
            return true;
        }
        case STORAGE_VYR_SYNC:
            reply->writeBool(files.VyrSync(request.readInt32()) == 0);
            return true;
        case STORAGE_VYR_CHMOD: {
            const char* path = request.readCString();
            int32_t mode = request.readInt32();
            int err = 0;
            int ret =
                files.VyrChmod(path, mode, path != nullptr ? static_cast<int>(std::strlen(path)) : 0, &err);
            writePosix(reply, ret, err);
            return true;
        }
        case STROAGE_VYR_OPEN: {
            const char* path = request.readCString();
            int32_t flags = request.readInt32();
            int32_t mode = request.readInt32();
            // The client library sends a token after the arguments. The owner is the calling
            // process whatever it sends: the table watches the process's end itself.
            request.readStrongBinder();
            const pid_t caller = android::IPCThreadState::self()->getCallingPid();
            int err = ESRCH;
            storage::ClientId client = storage::ClientOfProcess(caller);
            int fd =
                client == storage::kNoClient ? -1 : files.VyrOpen(path, flags, mode, &err, client, caller);
            writePosix(reply, fd, err);
            return true;
        }
        case STROAGE_VYR_CLOSE: {
            int err = 0;
            int ret = files.VyrClose(request.readInt32(), &err);
            writePosix(reply, ret, err);
            return true;
        }
        case STROAGE_VYR_READ: {
            int32_t fd = request.readInt32();
            int32_t count = request.readInt32();
            // One reply carries at most this much: the client reads on for the rest, and nothing
            // is taken from the file that the reply could not hold.
            if (count > STORAGE_VYR_IO_MAX) {
                count = STORAGE_VYR_IO_MAX;
            }
            int err = 0;
            std::unique_ptr<void, FreeDeleter> buf(count >= 0 ? std::malloc(count > 0 ? count : 1) : nullptr);
            ssize_t ret = -1;
            if (!buf) {
                err = count < 0 ? EINVAL : errno;
                STORAGE_LOGE("malloc failed!\n");
            } else {
                ret = files.VyrRead(fd, buf.get(), static_cast<size_t>(count), &err);
            }
            writePosix(reply, ret, err);
            if (ret >= 0) {
                STORAGE_LOGI("Get report reply from storageManager %d\n", static_cast<int>(ret));
                reply->writeInt32(static_cast<int32_t>(ret));
                reply->write(buf.get(), static_cast<size_t>(ret));
            }
            return true;
        }
        case STROAGE_VYR_WRITE: {
            int32_t fd = request.readInt32();
            int32_t bytes = request.readInt32();
            const void* data = bytes >= 0 ? request.readInplace(static_cast<size_t>(bytes)) : nullptr;
            int err = EINVAL;
            ssize_t ret = -1;
            if (bytes >= 0 && (data != nullptr || bytes == 0)) {
                ret = files.VyrWrite(fd, data, static_cast<size_t>(bytes), &err);
            }
            writePosix(reply, ret, err);
            return true;
        }
        default:
            return false;
    }
}

void runImmediate(int code, const Parcel& request, Parcel* reply) {
    StorageManagerService& service = theStorageManagerService;
    switch (code) {
        case STORAGE_IS_ENCRYPTED:
        case STORAGE_PARTITION_PRIVATE:
        case STORAGE_PARTITION_MIXED:
        case STORAGE_WIPE_ADOPTABLE_DISKS:
        case STORAGE_SET_VOLUME_INITED:
        case STORAGE_GET_VOLUME_STATE:
        case STORAGE_GET_STORAGE_LOW_BYTES:
        case STORAGE_GET_STORAGE_FULL_BYTES:
            reply->writeBool(false);
            return;
        case STORAGE_PARTITION_FS_TYPE: {
            const char* id = request.readCString();
            reply->writeCString(id != nullptr ? service.GetPartitionFsType(id).c_str() : "");
            return;
        }
        case STORAGE_PARTITION_TOTAL_SIZE: {
            const char* path = request.readCString();
            reply->writeInt64(
                static_cast<int64_t>(storage::GetPartitionTotalSize(path != nullptr ? path : "")));
            return;
        }
        case STORAGE_PARTITION_USED_SIZE: {
            const char* path = request.readCString();
            reply->writeInt64(
                static_cast<int64_t>(storage::GetPartitionUsedSize(path != nullptr ? path : "")));
            return;
        }
        case STORAGE_PVR_DISK_TOTAL: {
            const char* id = request.readCString();
            reply->writeInt64(static_cast<int64_t>(storage::GetDiskTotalSize(id != nullptr ? id : "")));
            return;
        }
        case STORAGE_PVR_DEV_AVAILABLE: {
            const char* id = request.readCString();
            reply->writeInt32(storage::CheckDevAvailableForPvr(id != nullptr ? id : ""));
            return;
        }
        case STORAGE_CREATE_DIR: {
            const char* path = request.readCString();
            int32_t len = request.readInt32();
            reply->writeBool(service.CreateDir(path, len));
            return;
        }
        case STORAGE_PVR_DEV_STATE:
            reply->writeBool(service.GetPvrDevState());
            return;
        case STORAGE_SET_PVR_DEV_SIZE_LIMIT:
            setPvrSizeLimit(request);
            return;
        case STORAGE_GET_PVR_DEV_SIZE_LIMIT:
            reply->writeUint32(
                static_cast<uint32_t>(storage::GetIntProperty(storage::kPvrDeviceSizeLimitKey, 0)));
            return;
        case STORAGE_PVR_MOUNT_PATH:
            reply->writeCString(service.GetPvrMountPath().c_str());
            return;
        case STORAGE_PVR_GET_DEV_GUIDE_INFO: {
            auto info = std::make_unique<SStoragePvrDevGuideInfo>();
            int rc = service.GetPvrDevGuideInfo(*info);
            reply->writeInt32(rc);
            reply->write(info.get(), sizeof(*info));
            return;
        }
        case STORAGE_VYR_EXE_SYS_CMD: {
            int32_t len = request.readInt32();
            const char* cmd = request.readCString();
            reply->writeInt32(cmd != nullptr ? service.systemCmd(cmd, len) : -1);
            return;
        }
        case STORAGE_VYR_EXE_SYS_CMD_RET: {
            const char* cmd = request.readCString();
            std::string out;
            int ret = cmd != nullptr ? service.systemCmd(cmd, out) : -1;
            reply->writeInt32(ret);
            if (ret > 0) {
                reply->writeCString(out.c_str());
            }
            return;
        }
        default:
            runFileCommand(code, request, reply);
            return;
    }
}
}  // namespace

StorageModuleHub::StorageModuleHub() {
    mHubMap[STORAGE_MODULE_FS] = InvokeVold;
}

StorageModuleHub::~StorageModuleHub() = default;

int StorageModuleHub::invoke(const Parcel& request, Parcel* reply) {
    size_t start = request.dataPosition();
    unsigned int module = static_cast<unsigned int>(request.readInt32()) & STORAGE_MODULE_MASK;
    auto it = mHubMap.find(module);
    if (it == mHubMap.end() || reply == nullptr) {
        STORAGE_LOGE("failed");
        return -1;
    }
    request.setDataPosition(start);
    return it->second(request, reply);
}

int InvokeVold(const Parcel& request, Parcel* reply) {
    int code = request.readInt32();
    // Held here until a message takes it; the framework frees payloads with free().
    RequestRecord rec(static_cast<StorageManagerAction_t*>(std::calloc(1, sizeof(StorageManagerAction_t))));
    STORAGE_LOGD("cmd : %#x, pCmd : %p", code, static_cast<void*>(rec.get()));
    if (code < STORAGE_GET_ALLOCATE_BYTES || code > STORAGE_VYR_SYNC ||
        code == STORAGE_GET_CACHE_QUOTA_BYTES || code == STORAGE_GET_CACHE_SIZE_BYTES ||
        code == STORAGE_GET_PRIMARY_STORAGE_VOLUME) {
        STORAGE_LOGW("No this option [%d]!\n", code);
    } else if (const QueuedCommand* q = findQueued(code)) {
        if (!rec) {
            STORAGE_LOGE("malloc failed!\n");
            reply->writeBool(false);
        } else if (!readQueuedArgs(request, code, q->args, rec.get())) {
            reply->writeBool(false);
        } else {
            CKadroMsg msg(q->signal);
            if (q->args != Args::None) {
                // The message owns it now, posted or refused.
                msg.SetSignalPtr(rec.release(), sizeof(StorageManagerAction_t));
            }
            reply->writeBool(theStorageManagerService.SendClientCmd(&msg) == DONE);
        }
    } else {
        runImmediate(code, request, reply);
    }
    return 0;
}
