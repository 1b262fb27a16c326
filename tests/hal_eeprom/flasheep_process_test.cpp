// The store shared by several processes through the lock file.
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vyrflasheep.h"
#include "vyrflasheep_device.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/flash_image.h"
#include "vyrtest/kill_trials.h"

using flasheeptest::Block;
using flasheeptest::FlashImage;

namespace {

constexpr uint32_t kBlk = VYR_FLASHEEP_BLOCK_SIZE;

// True when /proc/locks lists a blocked request of `pid` on inode `ino`.
bool lockWaiterListed(pid_t pid, ino_t ino) {
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string pidField = " " + std::to_string(pid) + " ";
    const std::string inoField = ":" + std::to_string(ino) + " ";
    while (std::getline(locks, line)) {
        if (line.find("->") != std::string::npos && line.find(pidField) != std::string::npos &&
            line.find(inoField) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The kernel gives no event for "a process is waiting on this lock"; look at
// its lock table until the request shows up (the timeout is the failure path).
bool waitForLockWaiter(pid_t pid, ino_t ino) {
    for (int i = 0; i < 3000; ++i) {
        if (lockWaiterListed(pid, ino)) {
            return true;
        }
        vyrhost::sleepMs(10);
    }
    return false;
}

int waitChild(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Both ends of a pipe: [0] to read, [1] to write.
struct Pipe {
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            end[0] = vyrhost::UniqueFd(fds[0]);
            end[1] = vyrhost::UniqueFd(fds[1]);
        }
    }
    vyrhost::UniqueFd end[2];
};

// An open store whose block 10 holds 0x11 at offset 3, and its lock file.
struct Block10Store {
    Block10Store() {
        image.writeCopy(10, true, FlashImage::makeBlock(0x00, {{3, 0x11}}));
        image.writeCopy(10, false, FlashImage::makeBlock(0x00, {{3, 0x11}}));
        opened = VyrFlashEepOpen() == 0;
        struct stat st;
        if (opened && stat(lockFile().c_str(), &st) == 0) {
            lockIno = st.st_ino;
        }
    }
    ~Block10Store() { VyrFlashEepClose(); }
    bool ready() const { return opened && lockIno != 0; }
    std::string lockFile() { return image.root().path("/tmp/.flasheeplock"); }

    FlashImage image{0x00};
    bool opened = false;
    ino_t lockIno = 0;
};

// Takes (waiting) or releases one byte's range of the lock file behind `fd`.
bool lockByte(int fd, short type, off_t at) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = at;
    lock.l_len = 1;
    return fcntl(fd, F_SETLKW, &lock) == 0;
}

// A child process holding one block's lock of the store until told to let go.
class BlockHolder {
public:
    BlockHolder(const std::string& lockFile, uint32_t blk) {
        Pipe locked;
        Pipe release;
        m_release = std::move(release.end[1]);
        vyrhost::UniqueFd& releaseIn = release.end[0];
        if (!locked.end[0] || !releaseIn) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            m_release.reset();
            vyrhost::UniqueFd fd(open(lockFile.c_str(), O_RDWR | O_CLOEXEC));
            char c = 'L';
            if (!fd || !lockByte(fd.get(), F_WRLCK, VYR_FLASHEEP_LOCK_BLOCK + blk) ||
                write(locked.end[1].get(), &c, 1) != 1) {
                _exit(2);
            }
            // Told to let go, or (when the parent is stuck behind this lock) on its own.
            pollfd p{releaseIn.get(), POLLIN, 0};
            int ready = poll(&p, 1, 30000);
            _exit(ready == 1 ? 0 : 5);
        }
        locked.end[1].reset();
        char c = 0;
        m_holding = m_pid > 0 && read(locked.end[0].get(), &c, 1) == 1;
    }
    ~BlockHolder() { release(); }
    bool holding() const { return m_holding; }
    pid_t pid() const { return m_pid; }
    // 0 when the holder was told to let go before it gave up waiting.
    int release() {
        if (m_pid <= 0) {
            return -1;
        }
        char c = 'G';
        if (m_release && write(m_release.get(), &c, 1) != 1) {
            return -1;
        }
        m_release.reset();
        int rc = waitChild(m_pid);
        m_pid = -1;
        return rc;
    }

private:
    vyrhost::UniqueFd m_release;
    pid_t m_pid = -1;
    bool m_holding = false;
};

}  // namespace

TEST(FlashEepProcess, ChildHoldingTheLockBlocksTheParentsRead) {
    FlashImage image(0x00);
    image.writeCopy(10, true, FlashImage::makeBlock(0x00, {{3, 0x11}}));
    image.writeCopy(10, false, FlashImage::makeBlock(0x00, {{3, 0x11}}));
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    struct stat st;
    ASSERT_EQ(stat(image.root().path("/tmp/.flasheeplock").c_str(), &st), 0);

    int lockedFds[2];
    int releaseFds[2];
    ASSERT_EQ(pipe(lockedFds), 0);
    vyrhost::UniqueFd locked[2] = {vyrhost::UniqueFd(lockedFds[0]), vyrhost::UniqueFd(lockedFds[1])};
    ASSERT_EQ(pipe(releaseFds), 0);
    vyrhost::UniqueFd release[2] = {vyrhost::UniqueFd(releaseFds[0]), vyrhost::UniqueFd(releaseFds[1])};
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A store of its own, then hold the lock and change block 10 under it.
        while (VyrFlashEepClose() == -1) {
        }
        if (VyrFlashEepOpen() != 0) {
            _exit(2);
        }
        deviceFlashWRLock();
        char c = 'L';
        if (write(locked[1].get(), &c, 1) != 1 || read(release[0].get(), &c, 1) != 1) {
            _exit(3);
        }
        Block changed = FlashImage::makeBlock(0x00, {{3, 0x22}});
        int rc = deviceFlashWrite(10 * kBlk, changed.data(), kBlk) |
                 deviceFlashWrite(VYR_FLASHEEP_BACKUP_OFFSET + 10 * kBlk, changed.data(), kBlk);
        deviceFlashUnLock();
        _exit(rc == 0 ? 0 : 4);
    }
    char c = 0;
    ASSERT_EQ(read(locked[0].get(), &c, 1), 1);

    std::atomic<bool> done{false};
    uint8_t value = 0;
    int32_t rc = -1;
    std::thread reader([&] {
        rc = VyrFlashEepReadByte(10 * kBlk + 3, &value);
        done = true;
    });
    bool waiting = waitForLockWaiter(getpid(), st.st_ino);
    EXPECT_TRUE(waiting) << "the read never queued on the lock file";
    EXPECT_FALSE(done.load());
    c = 'G';
    ASSERT_EQ(write(release[1].get(), &c, 1), 1);
    reader.join();
    EXPECT_EQ(waitChild(child), 0);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(value, 0x22) << "read before the child released the lock";
    VyrFlashEepClose();
}

TEST(FlashEepProcess, WritersInSeveralProcessesLoseNoUpdate) {
    FlashImage image(0x00);
    constexpr int kProcs = 4;
    constexpr int kRounds = 50;
    constexpr uint32_t kFirstBlk = 2;
    constexpr uint32_t kLastBlk = 4;
    int startFds[2];
    ASSERT_EQ(pipe(startFds), 0);
    vyrhost::UniqueFd start[2] = {vyrhost::UniqueFd(startFds[0]), vyrhost::UniqueFd(startFds[1])};
    std::vector<pid_t> children;
    for (int p = 0; p < kProcs; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each process owns byte p of every block; the store must not lose a
            // neighbour's byte in its read-modify-write of the block.
            int failures = VyrFlashEepOpen() != 0;
            start[1].reset();
            char c;
            failures += read(start[0].get(), &c, 1) != 0;  // all start together when the pipe closes
            for (int round = 1; round <= kRounds; ++round) {
                for (uint32_t blk = kFirstBlk; blk <= kLastBlk; ++blk) {
                    uint8_t v = static_cast<uint8_t>(round);
                    uint32_t address = blk * kBlk + static_cast<uint32_t>(p);
                    // Its own last value must still be there.
                    uint8_t before = 0xEE;
                    failures += VyrFlashEepReadByte(address, &before) != 0 || before != round - 1;
                    failures += (round % 2 ? VyrFlashEepWriteByte(address, v)
                                           : VyrFlashEepWriteMulti(address, 1, &v)) != 0;
                }
                // Blocks 0 and 1 answer reads from RAM, yet see the other processes' writes.
                for (uint32_t address : {static_cast<uint32_t>(p), kBlk + static_cast<uint32_t>(p)}) {
                    uint8_t before = 0xEE;
                    failures += VyrFlashEepReadByte(address, &before) != 0 || before != round - 1;
                    failures += VyrFlashEepWriteByte(address, static_cast<uint8_t>(round)) != 0;
                }
            }
            VyrFlashEepClose();
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    start[0].reset();
    start[1].reset();
    for (pid_t pid : children) {
        EXPECT_EQ(waitChild(pid), 0);
    }
    for (uint32_t blk = 0; blk < VYR_FLASHEEP_BLOCK_COUNT; ++blk) {
        Block mainCopy = image.readCopy(blk, true);
        EXPECT_TRUE(FlashImage::checkValid(mainCopy)) << blk;
        EXPECT_EQ(mainCopy, image.readCopy(blk, false)) << blk;
        if (blk >= kFirstBlk && blk <= kLastBlk) {
            for (int p = 0; p < kProcs; ++p) {
                EXPECT_EQ(mainCopy[static_cast<size_t>(p)], kRounds) << "block " << blk << " byte " << p;
            }
        }
    }
    for (uint32_t blk = 0; blk < 2; ++blk) {
        Block ram = image.readCopy(blk, true);
        for (int p = 0; p < kProcs; ++p) {
            EXPECT_EQ(ram[static_cast<size_t>(p)], kRounds) << "block " << blk << " byte " << p;
        }
    }
}

TEST(FlashEepProcess, BlocksZeroAndOneKeepEveryByteThroughKilledWriters) {
    FlashImage image(0x00);
    constexpr uint32_t kSteadyBytes = 40;
    constexpr uint32_t kKilledFirst = 300;
    constexpr uint32_t kKilledBytes = 40;
    int stopFds[2];
    int doneFds[2];
    ASSERT_EQ(pipe(stopFds), 0);
    ASSERT_EQ(pipe(doneFds), 0);
    vyrhost::UniqueFd stop[2] = {vyrhost::UniqueFd(stopFds[0]), vyrhost::UniqueFd(stopFds[1])};
    vyrhost::UniqueFd done[2] = {vyrhost::UniqueFd(doneFds[0]), vyrhost::UniqueFd(doneFds[1])};
    // One writer goes on through all the trials, each byte of its range in
    // blocks 0 and 1 always holding its last round.
    pid_t steady = fork();
    ASSERT_GE(steady, 0);
    if (steady == 0) {
        stop[1].reset();
        done[0].reset();
        int failures = VyrFlashEepOpen() != 0;
        uint8_t round = 0;
        for (;;) {
            pollfd p{stop[0].get(), POLLIN, 0};
            if (poll(&p, 1, 0) != 0) {
                break;
            }
            uint8_t next = static_cast<uint8_t>(round % 250 + 1);
            for (uint32_t blk = 0; blk < 2; ++blk) {
                uint8_t seen[kSteadyBytes];
                failures += VyrFlashEepReadMulti(blk * kBlk, kSteadyBytes, seen) != 0;
                for (uint8_t b : seen) {
                    failures += b != round;
                }
                std::vector<uint8_t> bytes(kSteadyBytes, next);
                failures += VyrFlashEepWriteMulti(blk * kBlk, kSteadyBytes, bytes.data()) != 0;
            }
            round = next;
        }
        VyrFlashEepClose();
        uint8_t report[2] = {round, static_cast<uint8_t>(failures > 0)};
        _exit(write(done[1].get(), report, 2) == 2 ? 0 : 1);
    }
    stop[0].reset();
    done[1].reset();
    // The other is killed at random points of its writes, a store of its own
    // each trial: its n-th write of trial t puts n + 1 in the trial's byte.
    constexpr int kTrials = 200;
    auto killedAddress = [](int trial) {
        return static_cast<uint32_t>(trial % 2) * kBlk + kKilledFirst +
               static_cast<uint32_t>(trial) % kKilledBytes;
    };
    bool opened = false;
    std::string error;
    std::vector<int> started;
    bool ran = vyrtest::killDuringWrites(
        kTrials, 51,
        [&](int trial, int n) {
            if (!opened) {
                opened = VyrFlashEepOpen() == 0;
            }
            VyrFlashEepWriteByte(killedAddress(trial), static_cast<uint8_t>(n + 1));
        },
        &error, &started);
    EXPECT_TRUE(ran) << error;
    stop[1].reset();
    uint8_t report[2] = {0, 1};
    ASSERT_EQ(read(done[0].get(), report, 2), 2);
    EXPECT_EQ(waitChild(steady), 0);
    EXPECT_EQ(report[1], 0) << "the steady writer saw its own bytes change";
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    for (uint32_t blk = 0; blk < 2; ++blk) {
        uint8_t bytes[kSteadyBytes];
        ASSERT_EQ(VyrFlashEepReadMulti(blk * kBlk, kSteadyBytes, bytes), 0);
        for (uint32_t i = 0; i < kSteadyBytes; ++i) {
            EXPECT_EQ(bytes[i], report[0]) << "block " << blk << " byte " << i;
        }
    }
    // The last trial on each byte: every write it saw returning is there.
    for (int trial = kTrials - static_cast<int>(kKilledBytes); trial < static_cast<int>(started.size());
         ++trial) {
        uint8_t v = 0xEE;
        ASSERT_EQ(VyrFlashEepReadByte(killedAddress(trial), &v), 0);
        EXPECT_GE(v, started[static_cast<size_t>(trial)] - 1) << "trial " << trial;
    }
    VyrFlashEepClose();
}

TEST(FlashEepProcess, AnotherProcessOnOneBlockHoldsBackOnlyThatBlock) {
    Block10Store store;
    ASSERT_TRUE(store.ready());
    BlockHolder holder(store.lockFile(), 10);
    ASSERT_TRUE(holder.holding());
    // Other blocks, from flash and from RAM, reads and writes: none waits for block 10.
    uint8_t v = 0xEE;
    EXPECT_EQ(VyrFlashEepReadByte(40 * kBlk + 3, &v), 0);
    EXPECT_EQ(VyrFlashEepReadByte(645, &v), 0);
    EXPECT_EQ(VyrFlashEepWriteByte(11 * kBlk + 3, 0x33), 0);
    EXPECT_EQ(VyrFlashEepWriteByte(0 * kBlk + 3, 0x33), 0);
    uint8_t range[2 * kBlk];
    EXPECT_EQ(VyrFlashEepReadMulti(11 * kBlk, sizeof range, range), 0);
    // Block 10 itself waits until the holder lets go.
    std::atomic<bool> done{false};
    int32_t rc = -1;
    std::thread reader([&] {
        rc = VyrFlashEepReadByte(10 * kBlk + 3, &v);
        done = true;
    });
    EXPECT_TRUE(waitForLockWaiter(getpid(), store.lockIno)) << "the read of block 10 never queued";
    EXPECT_FALSE(done.load());
    EXPECT_EQ(holder.release(), 0) << "an access to another block waited for block 10";
    reader.join();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(v, 0x11);
}

TEST(FlashEepProcess, AWaitingReaderGoesBeforeTheWriterThatHeldTheBlock) {
    Block10Store store;
    ASSERT_TRUE(store.ready());
    Pipe locked;
    Pipe go;
    ASSERT_TRUE(locked.end[0] && go.end[0]);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holds block 10 as the store does, lets go and at once writes it through
        // its own store: the reader queued meanwhile must be served first.
        while (VyrFlashEepClose() == -1) {
        }
        vyrhost::UniqueFd fd(open(store.lockFile().c_str(), O_RDWR | O_CLOEXEC));
        if (VyrFlashEepOpen() != 0 || !fd || !lockByte(fd.get(), F_WRLCK, VYR_FLASHEEP_LOCK_BLOCK + 10)) {
            _exit(2);
        }
        char c = 'L';
        if (write(locked.end[1].get(), &c, 1) != 1 || read(go.end[0].get(), &c, 1) != 1) {
            _exit(3);
        }
        lockByte(fd.get(), F_UNLCK, VYR_FLASHEEP_LOCK_BLOCK + 10);
        int rc = VyrFlashEepWriteByte(10 * kBlk + 3, 0x22);
        VyrFlashEepClose();
        _exit(rc == 0 ? 0 : 4);
    }
    char c = 0;
    ASSERT_EQ(read(locked.end[0].get(), &c, 1), 1);
    uint8_t v = 0xEE;
    int32_t rc = -1;
    std::thread reader([&] { rc = VyrFlashEepReadByte(10 * kBlk + 3, &v); });
    bool waiting = waitForLockWaiter(getpid(), store.lockIno);
    EXPECT_TRUE(waiting) << "the read never queued on the lock file";
    c = 'G';
    ASSERT_EQ(write(go.end[1].get(), &c, 1), 1);
    reader.join();
    EXPECT_EQ(waitChild(child), 0);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(v, 0x11) << "the writer took the block again ahead of the waiting reader";
    ASSERT_EQ(VyrFlashEepReadByte(10 * kBlk + 3, &v), 0);
    EXPECT_EQ(v, 0x22);
}
