#define LOG_TAG "Storage@Client"
#include "VyrStorageManager.h"

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>

#include <binder/Binder.h>

#include "StorageClient.h"
#include "StorageModuleCmd.h"
#include "vyremclient.h"

using android::Parcel;

#define STORAGE_DEBUG(fmt, ...) \
    std::printf("[D/STORAGE_MANAGER:%s, %d]" fmt, __func__, __LINE__, ##__VA_ARGS__)
#define STORAGE_ERROR(fmt, ...) \
    std::printf("[E/STORAGE_MANAGER:%s, %d]" fmt, __func__, __LINE__, ##__VA_ARGS__)

namespace {
const android::String16 STORAGE_INTERFACE_NAME("android.IStorageService");

using Args = std::function<void(Parcel&)>;

// Sends one command; the reply is read from its start. The status is not
// looked at: an empty reply reads as false, 0 or "".
void call(int code, const Args& args, Parcel* reply) {
    Parcel request;
    android::StorageClient* client = android::StorageClient::self();
    request.writeInterfaceToken(STORAGE_INTERFACE_NAME);
    request.writeInt32(code);
    if (args) {
        args(request);
    }
    client->invoke(request, reply);
    reply->setDataPosition(0);
}

bool callBool(int code, const Args& args) {
    Parcel reply;
    call(code, args, &reply);
    return reply.readBool();
}

Args str(const std::string& s) {
    return [s](Parcel& p) { p.writeCString(s.c_str()); };
}

Args cstr(const char* s) {
    return [s](Parcel& p) { p.writeCString(s); };
}

Args strInt(const std::string& s, int v) {
    return [s, v](Parcel& p) {
        p.writeCString(s.c_str());
        p.writeInt32(v);
    };
}

Args twoStrings(const char* a, const char* b) {
    return [a, b](Parcel& p) {
        p.writeCString(a);
        p.writeCString(b);
    };
}

// The int32 result of a file primitive; a negative one is followed by the error number.
int posixResult(Parcel& reply) {
    int ret = reply.readInt32();
    if (ret < 0) {
        errno = reply.readInt32();
    }
    return ret;
}
}  // namespace

VyrStorageManager* VyrStorageManager::instance() {
    static VyrStorageManager manager;
    return &manager;
}

VyrStorageManager::~VyrStorageManager() = default;

// A command answered by one bool, with the debug line of the calling method.
#define BOOL_OP(code, args)                       \
    do {                                          \
        bool ret = callBool(code, args);          \
        STORAGE_DEBUG("ret = %d\n", ret ? 1 : 0); \
        return ret;                               \
    } while (0)

bool VyrStorageManager::getAllocatableBytes(std::string storageUuid) {
    BOOL_OP(STORAGE_GET_ALLOCATE_BYTES, str(storageUuid));
}
bool VyrStorageManager::getStorageVolume(std::string file) {
    BOOL_OP(STORAGE_GET_STORAGE_VOLUME, str(file));
}
bool VyrStorageManager::getStorageVolumes() {
    BOOL_OP(STORAGE_GET_STORAGE_VOLUMES, nullptr);
}
bool VyrStorageManager::getUuidForPath(std::string mountPoint) {
    BOOL_OP(STORAGE_GET_UUID_FOR_PATH, str(mountPoint));
}

bool VyrStorageManager::format(std::string devName) {
    bool ret = callBool(STORAGE_DEV_FORMAT, str(devName));
    STORAGE_DEBUG("ret = %d volId %s\n", ret ? 1 : 0, devName.c_str());
    return ret;
}

bool VyrStorageManager::benchmark(std::string mountPoint) {
    BOOL_OP(STORAGE_DEV_BENCHMARK, str(mountPoint));
}
bool VyrStorageManager::cancelBenchmark() {
    BOOL_OP(STORAGE_DEV_CANCEL_BENCHMARK, nullptr);
}
bool VyrStorageManager::setAllPartition(unsigned char* diskid, int len) {
    BOOL_OP(STORAGE_SET_ALL_PARTITION, ([diskid, len](Parcel& p) {
                p.writeCString(reinterpret_cast<const char*>(diskid));
                p.writeInt32(len);
            }));
}
bool VyrStorageManager::getDevSize(std::string path, int size) {
    BOOL_OP(STORAGE_GET_DEVICE_SIZE, strInt(path, size));
}
bool VyrStorageManager::getDevUsedSize(std::string path, int size) {
    BOOL_OP(STORAGE_GET_PARTITION_USE, strInt(path, size));
}
bool VyrStorageManager::setProtected(std::string path, int len) {
    BOOL_OP(STORAGE_SET_PROTECTED, strInt(path, len));
}
bool VyrStorageManager::extractCover(std::string sourceFolder, std::string fileName) {
    BOOL_OP(STORAGE_EXTRACT_COVER, ([sourceFolder, fileName](Parcel& p) {
                p.writeCString(sourceFolder.c_str());
                p.writeCString(fileName.c_str());
            }));
}
bool VyrStorageManager::startHdd() {
    BOOL_OP(STORAGE_START_HDD, nullptr);
}
bool VyrStorageManager::shutdown(unsigned char data) {
    BOOL_OP(STORAGE_SHUTDOWN, ([data](Parcel& p) { p.writeChar(data); }));
}
bool VyrStorageManager::getVolumeState(std::string mountPoint) {
    BOOL_OP(STORAGE_GET_VOLUME_STATE, str(mountPoint));
}
bool VyrStorageManager::getStorageLowBytes(std::string path) {
    BOOL_OP(STORAGE_GET_STORAGE_LOW_BYTES, str(path));
}
bool VyrStorageManager::getStorageFullBytes(std::string path) {
    BOOL_OP(STORAGE_GET_STORAGE_FULL_BYTES, str(path));
}

int64_t VyrStorageManager::getPartitionTotalSize(const char* path) {
    Parcel reply;
    call(STORAGE_PARTITION_TOTAL_SIZE, cstr(path), &reply);
    int64_t ret = reply.readInt64();
    STORAGE_DEBUG("ret = %lld\n", static_cast<long long>(ret));
    return ret;
}

int64_t VyrStorageManager::getPartitionUsedSize(const char* path) {
    Parcel reply;
    call(STORAGE_PARTITION_USED_SIZE, cstr(path), &reply);
    int64_t ret = reply.readInt64();
    STORAGE_DEBUG("ret = %lld\n", static_cast<long long>(ret));
    return ret;
}

bool VyrStorageManager::getPvrDevState() {
    BOOL_OP(STORAGE_PVR_DEV_STATE, nullptr);
}

void VyrStorageManager::pvrDevSizeLimit(uint32_t size) {
    Parcel reply;
    call(
        STORAGE_SET_PVR_DEV_SIZE_LIMIT, [size](Parcel& p) { p.writeUint32(size); }, &reply);
}

uint32_t VyrStorageManager::pvrDevSizeLimit() {
    Parcel reply;
    call(STORAGE_GET_PVR_DEV_SIZE_LIMIT, nullptr, &reply);
    return reply.readUint32();
}

uint64_t VyrStorageManager::GetDiskTotalSize(const char* diskId) {
    Parcel reply;
    call(STORAGE_PVR_DISK_TOTAL, cstr(diskId), &reply);
    uint64_t ret = static_cast<uint64_t>(reply.readInt64());
    STORAGE_DEBUG("ret = %lld\n", static_cast<long long>(ret));
    return ret;
}

bool VyrStorageManager::MarkPvrDev(const char* diskId, bool isFormat) {
    BOOL_OP(STORAGE_PVR_MARK_DEV, ([diskId, isFormat](Parcel& p) {
                p.writeCString(diskId);
                p.writeBool(isFormat);
            }));
}

namespace {
std::string stringReply(int code, const Args& args) {
    Parcel reply;
    call(code, args, &reply);
    const char* s = reply.readCString();
    return s != nullptr ? s : "";
}
}  // namespace

std::string VyrStorageManager::GetPvrMountPath() {
    std::string ret = stringReply(STORAGE_PVR_MOUNT_PATH, nullptr);
    STORAGE_DEBUG("ret = %s\n", ret.c_str());
    return ret;
}

std::string VyrStorageManager::GetPartitionFsType(const char* partitionId) {
    std::string ret = stringReply(STORAGE_PARTITION_FS_TYPE, cstr(partitionId));
    STORAGE_DEBUG("ret = %s\n", ret.c_str());
    return ret;
}

EStoragePvrFlag VyrStorageManager::CheckDevAvailForPvr(const char* diskId) {
    Parcel reply;
    call(STORAGE_PVR_DEV_AVAILABLE, cstr(diskId), &reply);
    int ret = reply.readInt32();
    STORAGE_DEBUG("ret = %d\n", ret);
    return static_cast<EStoragePvrFlag>(ret);
}

int VyrStorageManager::GetPvrDevGuideInfo(SStoragePvrDevGuideInfo& stPvrGuideInfo) {
    Parcel reply;
    call(STORAGE_PVR_GET_DEV_GUIDE_INFO, nullptr, &reply);
    int rc = reply.readInt32();
    reply.read(&stPvrGuideInfo, sizeof(stPvrGuideInfo));
    return rc;
}

bool VyrStorageManager::readDir(std::string path, int len, unsigned short aCmdID) {
    BOOL_OP(STORAGE_READ_DIRS, ([path, len, aCmdID](Parcel& p) {
                p.writeCString(path.c_str());
                p.writeInt32(len);
                p.writeInt64(aCmdID);
            }));
}
bool VyrStorageManager::getDirSize(std::string path) {
    BOOL_OP(STORAGE_GET_DIR_SIZE, str(path));
}
bool VyrStorageManager::copy(std::string srcPath, int len) {
    BOOL_OP(STORAGE_COPY, strInt(srcPath, len));
}

bool VyrStorageManager::writeFile(const char* pPath, void* buf, int size) {
    if (size < 0 || (buf == nullptr && size > 0)) {
        STORAGE_ERROR("bad size %d\n", size);
        return false;
    }
    BOOL_OP(STORAGE_WRITE_FILE, ([pPath, buf, size](Parcel& p) {
                p.writeCString(pPath);
                p.writeInt32(size);
                p.write(buf, static_cast<size_t>(size));
            }));
}

int VyrStorageManager::systemCmd(const char* cmd, int len) {
    Parcel reply;
    call(
        STORAGE_VYR_EXE_SYS_CMD,
        [cmd, len](Parcel& p) {
            p.writeInt32(len);
            p.writeCString(cmd);
        },
        &reply);
    int ret = reply.readInt32();
    STORAGE_DEBUG("ret = %d\n", ret);
    return ret;
}

int VyrStorageManager::systemCmd(const char* cmd, int /*cmdLen*/, char* retBuf, int size) {
    if (cmd == nullptr || retBuf == nullptr) {
        STORAGE_ERROR("Cmd is NULL!\n");
        return -1;
    }
    Parcel reply;
    call(STORAGE_VYR_EXE_SYS_CMD_RET, cstr(cmd), &reply);
    int ret = reply.readInt32();
    if (ret < 0) {
        STORAGE_ERROR("Read failed!\n");
        return -1;
    }
    if (ret > 0 && size > 0) {
        const char* out = reply.readCString();
        std::snprintf(retBuf, static_cast<size_t>(size), "%s", out != nullptr ? out : "");
    }
    return ret;
}

int VyrStorageManager::vyrChmod(const char* path, mode_t mode) {
    Parcel reply;
    call(
        STORAGE_VYR_CHMOD,
        [path, mode](Parcel& p) {
            p.writeCString(path);
            p.writeInt32(static_cast<int32_t>(mode));
        },
        &reply);
    int ret = posixResult(reply);
    STORAGE_DEBUG("ret = %d\n", ret);
    return ret;
}

bool VyrStorageManager::mount(std::string devName) {
    BOOL_OP(STORAGE_DEV_MOUNT, str(devName));
}
bool VyrStorageManager::unmount(std::string volId) {
    BOOL_OP(STORAGE_DEV_UMOUNT, str(volId));
}

namespace {
// One object for this process, sent with every open: the service closes what this process
// opened when the object's process dies.
const android::sp<android::IBinder>& processToken() {
    static const android::sp<android::IBinder> token = new android::BBinder();
    return token;
}
}  // namespace

int VyrStorageManager::vyrOpen(const char* pathname, int flags, mode_t mode) {
    Parcel reply;
    call(
        STROAGE_VYR_OPEN,
        [pathname, flags, mode](Parcel& p) {
            p.writeCString(pathname);
            p.writeInt32(flags);
            p.writeInt32(static_cast<int32_t>(mode));
            p.writeStrongBinder(processToken());
        },
        &reply);
    return posixResult(reply);
}

int VyrStorageManager::vyrClose(int fd) {
    Parcel reply;
    call(
        STROAGE_VYR_CLOSE, [fd](Parcel& p) { p.writeInt32(fd); }, &reply);
    return posixResult(reply);
}

// Writes and reads go in pieces one transaction can carry; each goes on while the service
// takes or gives whole pieces, as one write or read of the count would.
ssize_t VyrStorageManager::vyrWrite(int fd, void* buf, size_t bytes) {
    if (bytes > static_cast<size_t>(INT32_MAX) || (buf == nullptr && bytes > 0)) {
        errno = EINVAL;
        return -1;
    }
    size_t total = 0;
    do {
        size_t ask = std::min(bytes - total, static_cast<size_t>(STORAGE_VYR_IO_MAX));
        const char* piece = static_cast<const char*>(buf) + total;
        Parcel reply;
        call(
            STROAGE_VYR_WRITE,
            [fd, piece, ask](Parcel& p) {
                p.writeInt32(fd);
                p.writeInt32(static_cast<int32_t>(ask));
                p.write(piece, ask);
            },
            &reply);
        int ret = posixResult(reply);
        if (ret < 0) {
            // What went before stays written; the error comes again with the next call.
            return total > 0 ? static_cast<ssize_t>(total) : ret;
        }
        total += static_cast<size_t>(ret);
        if (static_cast<size_t>(ret) != ask) {
            break;
        }
    } while (total < bytes);
    return static_cast<ssize_t>(total);
}

ssize_t VyrStorageManager::vyrRead(int fd, void* buf, size_t count) {
    if (count > static_cast<size_t>(INT32_MAX)) {
        errno = EINVAL;
        return -1;
    }
    size_t total = 0;
    do {
        size_t ask = std::min(count - total, static_cast<size_t>(STORAGE_VYR_IO_MAX));
        Parcel reply;
        call(
            STROAGE_VYR_READ,
            [fd, ask](Parcel& p) {
                p.writeInt32(fd);
                p.writeInt32(static_cast<int32_t>(ask));
            },
            &reply);
        int ret = posixResult(reply);
        if (ret < 0) {
            return total > 0 ? static_cast<ssize_t>(total) : ret;
        }
        int len = reply.readInt32();
        // The block is taken where the reply holds it: an announced length the
        // reply does not carry fails instead of claiming that much memory.
        const void* block = len >= 0 ? reply.readInplace(static_cast<size_t>(len)) : nullptr;
        if (block == nullptr) {
            if (total > 0) {
                return static_cast<ssize_t>(total);
            }
            errno = EIO;
            return -1;
        }
        size_t n = static_cast<size_t>(len) < ask ? static_cast<size_t>(len) : ask;
        if (n > 0 && buf != nullptr) {
            std::memcpy(static_cast<char*>(buf) + total, block, n);
        }
        if (static_cast<size_t>(ret) != ask) {
            // The end of the file (or a reply of another size): the count as it came.
            return static_cast<ssize_t>(total) + ret;
        }
        total += n;
    } while (total < count);
    return static_cast<ssize_t>(total);
}

bool VyrStorageManager::copyFile(const char* pSrcPath, const char* pDstPath) {
    BOOL_OP(STORAGE_COPY_FILE, twoStrings(pSrcPath, pDstPath));
}
bool VyrStorageManager::copyDir(const char* pSrcPath, const char* pDstPath) {
    BOOL_OP(STORAGE_COPY_DIRS, twoStrings(pSrcPath, pDstPath));
}
bool VyrStorageManager::createDir(const char* pPath, int len) {
    BOOL_OP(STORAGE_CREATE_DIR, ([pPath, len](Parcel& p) {
                p.writeCString(pPath);
                p.writeInt32(len);
            }));
}
bool VyrStorageManager::deleteFile(const char* pPath, int len) {
    BOOL_OP(STORAGE_DELETE_FILE, ([pPath, len](Parcel& p) {
                p.writeCString(pPath);
                p.writeInt32(len);
            }));
}
bool VyrStorageManager::deleteDir(const char* pPath, int mode, int len) {
    BOOL_OP(STORAGE_DELETE_DIR, ([pPath, mode, len](Parcel& p) {
                p.writeCString(pPath);
                p.writeInt32(mode);
                p.writeInt32(len);
            }));
}

namespace {
Args pathPair(const char* src, const char* dst, bool isPvrRec) {
    return [src, dst, isPvrRec](Parcel& p) {
        p.writeCString(src);
        p.writeCString(dst);
        p.writeBool(isPvrRec);
    };
}
}  // namespace

bool VyrStorageManager::move(const char* pSrc, const char* pDst, bool isPvrRec) {
    BOOL_OP(STROAGE_VYR_MOVE, pathPair(pSrc, pDst, isPvrRec));
}
bool VyrStorageManager::renameFile(const char* pSrc, const char* pDst, bool isPvrRec) {
    BOOL_OP(STORAGE_RENAME_FILE, pathPair(pSrc, pDst, isPvrRec));
}

bool VyrStorageManager::vyrSync(int fd) {
    Parcel reply;
    call(
        STORAGE_VYR_SYNC, [fd](Parcel& p) { p.writeInt32(fd); }, &reply);
    return reply.readInt32() != 0;
}

namespace {
// The event manager's listener takes an unsigned code; the application's an int.
std::atomic<StorageEventCallback> g_callback{nullptr};

void relayEvent(unsigned int code, void* data, unsigned int len, void* user) {
    StorageEventCallback cb = g_callback.load();
    if (cb != nullptr) {
        cb(static_cast<int>(code), data, len, user);
    }
}
}  // namespace

bool VyrStorageManager::setListener(StorageEventCallback pCallback) {
    if (pCallback == nullptr) {
        STORAGE_ERROR("Not register callback for listener!\n");
        return false;
    }
    g_callback = pCallback;
    int ret = EMAL_AddListener(STORAGE_EVENT_CLASS, relayEvent);
    STORAGE_DEBUG("ret = %d\n", ret);
    return ret == 0;
}

bool VyrStorageManager::removeListener() {
    int ret = EMAL_RemoveListener(STORAGE_EVENT_CLASS);
    STORAGE_DEBUG("ret = %d\n", ret);
    return ret == 0;
}
