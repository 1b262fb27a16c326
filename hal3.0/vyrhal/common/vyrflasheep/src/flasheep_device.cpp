// Device access to the flash partition and the inter-process lock file.
#include "vyrflasheep_device.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "flasheep_locks.h"
#include "flasheep_report.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrutils/vyrhalutils.h"

using vyrflasheep::print;

namespace {

constexpr size_t kNodeBufSize = 2048;
constexpr U32 kCopyUnit = 512;
constexpr U64 kWindow = VYR_FLASHEEP_WINDOW;
const char* const kLockFiles[] = {"/tmp/.flasheeplock", "/data/vendor/tmp/.flasheeplock"};

vyrhost::UniqueFd partionfd;
vyrhost::UniqueFd lockfilefd;
std::string falshEEPDevNode;
U64 falshEEPStartAddr = 0;
std::mutex deviceLockMutex;
// The thread holding deviceLockMutex through a lock call. The partition (and
// with it the lock file) may be opened or closed between lock and unlock; the
// unlock releases exactly what its own thread took: never another thread's
// lock, and never leaving the mutex held for good.
std::atomic<std::thread::id> deviceLockOwner{};

// The lock file is shared with processes of other users (mode 0666 whatever
// the umask), so it is never followed through a symlink and must be a plain file.
vyrhost::UniqueFd openLockFile(const char* devicePath) {
    vyrhost::UniqueFd fd(open(VYR_PATH(devicePath), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd) {
        return fd;
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return vyrhost::UniqueFd();
    }
    if (st.st_uid == geteuid() && (st.st_mode & 07777) != 0666) {
        fchmod(fd.get(), 0666);
    }
    return fd;
}

bool windowOk(U64 address, U32 len) {
    return address <= VYR_FLASHEEP_WINDOW && len <= VYR_FLASHEEP_WINDOW &&
           address + len <= VYR_FLASHEEP_WINDOW;
}

// Opens the partition when an access finds it closed.
bool ensureOpen() {
    if (partionfd) {
        return true;
    }
    print("[E:VYRHAL@FLASHEEP]\033[1;31m deviceFlash isn't opened,open it.\033[m");
    return deviceFlashOpen() == 0;
}

// Opens the partition if needed, checks the arguments and the window, and
// seeks to the access; each failure prints its own line.
bool prepareAccess(U64 address, const U8* buf, U32 len, bool isWrite) {
    if (!ensureOpen()) {
        return false;
    }
    if (buf == nullptr || len == 0) {
        print(isWrite
                  ? "[E:VYRHAL@FLASHEEP]\033[1;31minput parameter has error u32Len==0 or pBuf=NULL.\033[m"
                  : "[E:VYRHAL@FLASHEEP]\033[1;31m input parameter has error u32Len==0 or pBuf=NULL.\033[m");
        return false;
    }
    if (!windowOk(address, len)) {
        print("[E:VYRHAL@FLASHEEP]\033[1;31mdata buffer is more than the emmcEEP size.\033[m");
        return false;
    }
    if (lseek64(partionfd.get(), static_cast<off64_t>(falshEEPStartAddr + address), SEEK_SET) < 0) {
        print(isWrite ? "[E:VYRHAL@FLASHEEP]Failed to lseek64."
                      : "[E:VYRHAL@FLASHEEP]\033[1;31mFailed to lseek64.\033[m");
        return false;
    }
    return true;
}

// The process mutex, then the file lock; nothing without a lock file.
void takeDeviceLock(int type) {
    if (!lockfilefd) {
        return;
    }
    deviceLockMutex.lock();
    deviceLockOwner.store(std::this_thread::get_id(), std::memory_order_release);
    lock_set(lockfilefd.get(), type);
}

// An exclusive lock or a release of [start, start + len) of the lock file.
void rangeLock(short type, off_t start, off_t len) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = len;
    while (fcntl(lockfilefd.get(), F_SETLKW, &lock) != 0 && errno == EINTR) {
    }
}

S32 readCount(U64* gen) {
    U64 value = 0;
    ssize_t n = vyrhost::retryEintr([&] { return pread(lockfilefd.get(), &value, sizeof value, 0); });
    if (n < 0) {
        return -1;
    }
    // A fresh (empty) lock file counts as generation 0.
    *gen = n == static_cast<ssize_t>(sizeof value) ? value : 0;
    return 0;
}

S32 writeCount(U64 value) {
    ssize_t n = vyrhost::retryEintr([&] { return pwrite(lockfilefd.get(), &value, sizeof value, 0); });
    return n == static_cast<ssize_t>(sizeof value) ? 0 : -1;
}

}  // namespace

namespace vyrflasheep {

void takeProcessLock() {
    if (!lockfilefd) {
        return;
    }
    deviceLockMutex.lock();
    deviceLockOwner.store(std::this_thread::get_id(), std::memory_order_release);
}

void releaseProcessLock() {
    if (deviceLockOwner.load(std::memory_order_acquire) != std::this_thread::get_id()) {
        return;
    }
    deviceLockOwner.store(std::thread::id(), std::memory_order_release);
    deviceLockMutex.unlock();
}

void lockBlock(U32 blkIndex) {
    if (!lockfilefd) {
        return;
    }
    rangeLock(F_WRLCK, VYR_FLASHEEP_LOCK_QUEUE + blkIndex, 1);
    rangeLock(F_WRLCK, VYR_FLASHEEP_LOCK_BLOCK + blkIndex, 1);
    rangeLock(F_UNLCK, VYR_FLASHEEP_LOCK_QUEUE + blkIndex, 1);
}

void unlockBlock(U32 blkIndex) {
    if (lockfilefd) {
        rangeLock(F_UNLCK, VYR_FLASHEEP_LOCK_BLOCK + blkIndex, 1);
    }
}

S32 peekGeneration(U64* gen) {
    return lockfilefd ? readCount(gen) : -1;
}

S32 readGeneration(U64* gen) {
    if (!lockfilefd) {
        return -1;
    }
    rangeLock(F_WRLCK, 0, VYR_FLASHEEP_LOCK_COUNT_LEN);
    S32 rc = readCount(gen);
    rangeLock(F_UNLCK, 0, VYR_FLASHEEP_LOCK_COUNT_LEN);
    return rc;
}

S32 bumpGeneration(U64* before, U64* after) {
    if (!lockfilefd) {
        return -1;
    }
    rangeLock(F_WRLCK, 0, VYR_FLASHEEP_LOCK_COUNT_LEN);
    S32 rc = readCount(before);
    if (rc == 0) {
        *after = *before + 1;
        rc = writeCount(*after);
    }
    rangeLock(F_UNLCK, 0, VYR_FLASHEEP_LOCK_COUNT_LEN);
    return rc;
}

}  // namespace vyrflasheep

extern "C" S32 getFlashEEPDevNode(char* filePath, U64* pStartAddr) {
    if (filePath == nullptr || pStartAddr == nullptr) {
        return -1;
    }
    std::strcpy(filePath, "/dev/vyreep");
    *pStartAddr = 0;
    return 0;
}

extern "C" S32 deviceFlashOpen(void) {
    if (partionfd) {
        return 0;
    }
    if (falshEEPDevNode.empty()) {
        char node[kNodeBufSize] = {0};
        U64 start = 0;
        if (getFlashEEPDevNode(node, &start) < 0) {
            print("[E:VYRHAL@FLASHEEP]%s[Line %d]: getFlashEEPDevNode fail!\n", __func__, __LINE__);
            return -1;
        }
        falshEEPDevNode = node;
        falshEEPStartAddr = start;
    }
    vyrhost::UniqueFd fd(open(VYR_PATH(falshEEPDevNode), O_RDWR | O_SYNC | O_CLOEXEC));
    if (!fd) {
        print("[E:VYRHAL@FLASHEEP]\033[1;31m open FLASH_EEP_PARTITION fail.\033[m");
        return -1;
    }
    partionfd = std::move(fd);
    if (!lockfilefd) {
        for (const char* lockFile : kLockFiles) {
            lockfilefd = openLockFile(lockFile);
            if (lockfilefd) {
                break;
            }
        }
        // Unlocked writes of two processes would lose each other's bytes.
        if (!lockfilefd) {
            print("[E:VYRHAL@FLASHEEP]no lock file can be made (%s, %s): writes are refused\n", kLockFiles[0],
                  kLockFiles[1]);
        }
    }
    print("[E:VYRHAL@FLASHEEP]\033[1;32m %s %d OK\033[m\n", __func__, __LINE__);
    return 0;
}

extern "C" S32 deviceFlashClose(void) {
    if (!partionfd) {
        print("[E:VYRHAL@FLASHEEP]\033[1;31 FLASH_EEP_PARTITION is closed already.\033[m");
        return 0;
    }
    print("[E:VYRHAL@FLASHEEP]\033[1;32m deviceFlashClose Start\033[m");
    partionfd.reset();
    lockfilefd.reset();
    return 0;
}

extern "C" S32 deviceFlashRead(U64 u64Address, U8* pBuf, U32 u32Len) {
    if (!prepareAccess(u64Address, pBuf, u32Len, false)) {
        return -1;
    }
    ssize_t n = full_read(partionfd.get(), pBuf, u32Len);
    if (n != static_cast<ssize_t>(u32Len)) {
        print("[E:VYRHAL@FLASHEEP]\033[1;31mwrite fail, return %d .\033[m\n", static_cast<int>(n));
        return -1;
    }
    return 0;
}

extern "C" S32 deviceFlashWrite(U64 u64Address, U8* pBuf, U32 u32Len) {
    if (!prepareAccess(u64Address, pBuf, u32Len, true)) {
        return -1;
    }
    ssize_t n = full_write(partionfd.get(), pBuf, u32Len);
    fsync(partionfd.get());
    if (n != static_cast<ssize_t>(u32Len)) {
        print("[E:VYRHAL@FLASHEEP]\033[1;31m write fail, return %d .\033[m\n", static_cast<int>(n));
        return -1;
    }
    return 0;
}

extern "C" S32 deviceWriteBinToFlash(const char* path) {
    print("[E:VYRHAL@FLASHEEP] the hal path = %s\n", path ? path : "(null)");
    if (path == nullptr || !ensureOpen()) {
        return -1;
    }
    vyrhost::UniqueFd in(open(VYR_PATH(path), O_RDONLY | O_CLOEXEC));
    if (!in) {
        print("[E:VYRHAL@FLASHEEP]cannot open %s: %s\n", path, std::strerror(errno));
        return -1;
    }
    // With a start offset the copy stays inside the window, in whole units.
    U64 limit = UINT64_MAX;
    if (falshEEPStartAddr != 0) {
        struct stat st;
        U64 size = fstat(in.get(), &st) == 0 ? static_cast<U64>(st.st_size) : 0;
        limit = (size < kWindow ? size : kWindow) / kCopyUnit * kCopyUnit;
    }
    int rc = 0;
    if (lseek64(partionfd.get(), static_cast<off64_t>(falshEEPStartAddr), SEEK_SET) < 0) {
        rc = -1;
    }
    U8 unit[kCopyUnit];
    for (U64 copied = 0; rc == 0 && copied < limit;) {
        U64 want = limit - copied < kCopyUnit ? limit - copied : kCopyUnit;
        ssize_t n = full_read(in.get(), unit, static_cast<size_t>(want));
        if (n <= 0) {
            rc = n < 0 ? -1 : 0;
            break;
        }
        if (full_write(partionfd.get(), unit, static_cast<size_t>(n)) != n) {
            rc = -1;
        }
        copied += static_cast<U64>(n);
    }
    in.reset();
    fsync(partionfd.get());
    sync();
    if (rc != 0) {
        print("[E:VYRHAL@FLASHEEP]copy of %s to flash failed\n", path);
    }
    return rc;
}

extern "C" S32 deviceReadBinFromFlash(const char* path) {
    print("[E:VYRHAL@FLASHEEP] the hal path = %s\n", path ? path : "(null)");
    if (path == nullptr || !ensureOpen()) {
        return -1;
    }
    // With a start offset exactly the window is copied, else the whole device.
    U64 limit = falshEEPStartAddr != 0 ? kWindow : UINT64_MAX;
    if (lseek64(partionfd.get(), static_cast<off64_t>(falshEEPStartAddr), SEEK_SET) < 0) {
        return -1;
    }
    std::string image;
    U8 unit[kCopyUnit];
    while (image.size() < limit) {
        ssize_t n = full_read(partionfd.get(), unit, kCopyUnit);
        if (n < 0) {
            print("[E:VYRHAL@FLASHEEP]read of flash failed: %s\n", std::strerror(errno));
            return -1;
        }
        if (n == 0) {
            break;
        }
        image.append(reinterpret_cast<const char*>(unit), static_cast<size_t>(n));
    }
    if (vyrhost::writeFileAtomic(vyrhost::rootPath(path), image, 0644) != 0) {
        print("[E:VYRHAL@FLASHEEP]cannot write %s: %s\n", path, std::strerror(errno));
        return -1;
    }
    sync();
    return 0;
}

extern "C" S32 deviceFlashHasLock(void) {
    return lockfilefd ? 1 : 0;
}

extern "C" S32 deviceFlashGeneration(U64* gen) {
    if (!lockfilefd || gen == nullptr) {
        return -1;
    }
    return readCount(gen);
}

extern "C" S32 deviceFlashNextGeneration(U64* gen) {
    U64 value = 0;
    if (gen == nullptr || deviceFlashGeneration(&value) != 0 || writeCount(value + 1) != 0) {
        return -1;
    }
    *gen = value + 1;
    return 0;
}

extern "C" void deviceFlashRDLock(void) {
    takeDeviceLock(VYR_LOCK_SHARED);
}

extern "C" void deviceFlashWRLock(void) {
    takeDeviceLock(VYR_LOCK_EXCLUSIVE);
}

extern "C" void deviceFlashUnLock(void) {
    // Follows what this thread's lock call took, not whether a lock file is open now.
    if (deviceLockOwner.load(std::memory_order_acquire) != std::this_thread::get_id()) {
        return;
    }
    if (lockfilefd) {
        lock_set(lockfilefd.get(), VYR_LOCK_RELEASE);
    }
    deviceLockOwner.store(std::thread::id(), std::memory_order_release);
    deviceLockMutex.unlock();
}
