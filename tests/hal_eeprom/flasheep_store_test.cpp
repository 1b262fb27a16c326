// The flash EEPROM store on a formatted image file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "vyrflasheep.h"
#include "vyrflasheep_device.h"
#include "vyrtest/capture.h"
#include "vyrtest/flash_image.h"
#include "vyrtest/wait.h"

using flasheeptest::Block;
using flasheeptest::FlashImage;

namespace {

constexpr uint32_t kBlk = VYR_FLASHEEP_BLOCK_SIZE;

size_t countOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) {
        ++n;
    }
    return n;
}

class FlashEepStore : public ::testing::Test {
protected:
    void TearDown() override {
        while (VyrFlashEepClose() == -1) {
        }
    }
    // True when another process could take the lock file's lock right now.
    bool deviceLockFree() {
        std::string path = image.root().path("/tmp/.flasheeplock");
        pid_t child = fork();
        if (child == 0) {
            int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            _exit(fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
    FlashImage image{0x00};
};

}  // namespace

TEST_F(FlashEepStore, OpenCountsAndOnlyTheLastCloseCloses) {
    uint8_t v = 0;
    EXPECT_EQ(VyrFlashEepReadByte(100, &v), -1) << "closed store";
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(VyrFlashEepOpen(), 0);
        EXPECT_NE(out.finish().find("flashEEP is opened!"), std::string::npos);
    }
    EXPECT_EQ(VyrFlashEepClose(), -1) << "another opener remains";
    EXPECT_EQ(VyrFlashEepReadByte(100, &v), 0) << "still open";
    EXPECT_EQ(VyrFlashEepClose(), 0);
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(VyrFlashEepReadByte(100, &v), -1);
    EXPECT_EQ(VyrFlashEepWriteByte(2000, 1), -1);
    EXPECT_EQ(VyrFlashEepClose(), 0) << "closing a closed store";
    std::string text = out.finish();
    EXPECT_NE(text.find("[D:VYRHAL@FLASHEEP][VyrFlashEepReadByte:line"), std::string::npos);
    EXPECT_NE(text.find("[D:VYRHAL@FLASHEEP][VyrFlashEepClose:line"), std::string::npos);
}

TEST_F(FlashEepStore, OpenFailsWithoutDeviceOrWithBlockOneLost) {
    std::string imagePath = image.imagePath();
    std::string saved = image.root().read("/dev/vyreep");
    ASSERT_EQ(::unlink(imagePath.c_str()), 0);
    EXPECT_EQ(VyrFlashEepOpen(), -1);
    image.root().write("/dev/vyreep", saved);
    image.writeCopy(1, true, Block(kBlk, 0));
    image.writeCopy(1, false, Block(kBlk, 0x5A));
    EXPECT_EQ(VyrFlashEepOpen(), -1);
    uint8_t v = 0;
    EXPECT_EQ(VyrFlashEepReadByte(kBlk + 4, &v), -1) << "a block that did not load stays unusable";
    EXPECT_EQ(VyrFlashEepReadByte(4, &v), 0);
}

TEST_F(FlashEepStore, AddressLimits) {
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    uint8_t buf[4] = {0};
    struct Case {
        const char* what;
        int32_t rc;
        int32_t want;
    };
    const Case cases[] = {
        {"ReadByte 45100 (block 88)", VyrFlashEepReadByte(45100, buf), 0},
        {"ReadByte 45567", VyrFlashEepReadByte(45567, buf), 0},
        {"ReadByte 45568", VyrFlashEepReadByte(45568, buf), -1},
        {"ReadByte null", VyrFlashEepReadByte(10, nullptr), -1},
        {"WriteByte 45100", VyrFlashEepWriteByte(45100, 7), 0},
        {"WriteByte 45568", VyrFlashEepWriteByte(45568, 7), -1},
        {"ReadMulti 45054+2 ends at 45056", VyrFlashEepReadMulti(45054, 2, buf), 0},
        {"ReadMulti 45055+2", VyrFlashEepReadMulti(45055, 2, buf), -1},
        {"ReadMulti zero length", VyrFlashEepReadMulti(10, 0, buf), -1},
        {"ReadMulti null", VyrFlashEepReadMulti(10, 2, nullptr), -1},
        {"ReadMulti wrapping range", VyrFlashEepReadMulti(0xFFFFFFFFu, 2, buf), -1},
        {"WriteMulti 45055+2", VyrFlashEepWriteMulti(45055, 2, buf), -1},
        {"WriteMulti zero length", VyrFlashEepWriteMulti(10, 0, buf), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rc, c.want) << c.what;
    }
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(45100, &v), 0);
    EXPECT_EQ(v, 7);
}

TEST_F(FlashEepStore, WritesReachBothCopiesAndSurviveReopen) {
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(645, 12), 0);   // block 1, served from RAM
    ASSERT_EQ(VyrFlashEepWriteByte(37392, 1), 0);  // block 73
    uint8_t multi[600];
    for (size_t i = 0; i < sizeof multi; ++i) {
        multi[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    // 10 * 512 + 100 .. 10 * 512 + 507 fits one block's data.
    ASSERT_EQ(VyrFlashEepWriteMulti(10 * kBlk + 100, 408, multi), 0);
    for (uint32_t blk : {1u, 10u, 73u}) {
        Block mainCopy = image.readCopy(blk, true);
        EXPECT_TRUE(FlashImage::checkValid(mainCopy)) << blk;
        EXPECT_EQ(mainCopy, image.readCopy(blk, false)) << blk;
    }
    EXPECT_EQ(image.readCopy(1, true)[645 - kBlk], 12);
    EXPECT_EQ(image.readCopy(10, true)[100 + 5], multi[5]);
    ASSERT_EQ(VyrFlashEepClose(), 0);
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(645, &v), 0);
    EXPECT_EQ(v, 12);
    uint8_t back[408] = {0};
    ASSERT_EQ(VyrFlashEepReadMulti(10 * kBlk + 100, 408, back), 0);
    EXPECT_EQ(std::memcmp(back, multi, sizeof back), 0);
}

TEST_F(FlashEepStore, DamagedMainCopyIsRepairedFromBackup) {
    Block good = FlashImage::makeBlock(0x00, {{17, 0x42}});
    image.writeCopy(5, false, good);
    Block damaged = good;
    damaged[17] = 0x43;  // data changed under the old check value
    image.writeCopy(5, true, damaged);
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    vyrtest::CaptureFd out(1);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(5 * kBlk + 17, &v), 0);
    EXPECT_EQ(v, 0x42);
    std::string text = out.finish();
    EXPECT_EQ(countOf(text, "Vyreep fatal error:crc0="), 1u) << text;
    EXPECT_EQ(countOf(text, "Vyreep fatal error:read main block 5 is failed!"), 1u) << text;
    std::string console = image.console();
    EXPECT_NE(console.find("FlashEepCheckCrc32:"), std::string::npos);
    EXPECT_NE(console.find("]Vyreep fatal error:read main block 5 is failed!\nERROR:"), std::string::npos);
    EXPECT_EQ(countOf(console, "-----Please contact software engineer!!!-----"), 2u);
    // Repaired on the image: the next access finds a good main copy.
    EXPECT_EQ(image.readCopy(5, true), good);
    vyrtest::CaptureFd again(1);
    ASSERT_EQ(VyrFlashEepReadByte(5 * kBlk + 17, &v), 0);
    EXPECT_EQ(again.finish().find("fatal"), std::string::npos);
}

TEST_F(FlashEepStore, CheckValueMismatchAndZeroBlocksAreInvalid) {
    Block zero(kBlk, 0);  // zero data under a zero check value
    image.writeCopy(6, true, zero);
    Block backup = FlashImage::makeBlock(0x00, {{3, 9}});
    image.writeCopy(6, false, backup);
    Block badCrc = FlashImage::makeBlock(0x11);
    badCrc[511] ^= 0x01;
    image.writeCopy(7, true, badCrc);
    image.writeCopy(7, false, badCrc);
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(6 * kBlk + 3, &v), 0);
    EXPECT_EQ(v, 9) << "the zero main copy was not taken";
    EXPECT_EQ(image.readCopy(6, true), backup);
    vyrtest::CaptureFd out(1);
    v = 0x77;
    EXPECT_EQ(VyrFlashEepReadByte(7 * kBlk, &v), -1);
    EXPECT_EQ(v, 0x77);
    EXPECT_EQ(VyrFlashEepWriteByte(7 * kBlk, 1), -1) << "no write onto a block that cannot be read";
    std::string text = out.finish();
    EXPECT_NE(text.find("read main block 7 is failed!"), std::string::npos);
    EXPECT_NE(text.find("read backup block 7 is failed!"), std::string::npos);
    EXPECT_EQ(image.readCopy(7, true), badCrc);
}

TEST_F(FlashEepStore, MultiByteRangeWithLostMiddleBlockFails) {
    image.writeCopy(20, true, FlashImage::makeBlock(0x21));
    image.writeCopy(20, false, FlashImage::makeBlock(0x21));
    image.writeCopy(22, true, FlashImage::makeBlock(0x23));
    image.writeCopy(22, false, FlashImage::makeBlock(0x23));
    Block lost = FlashImage::makeBlock(0x22);
    lost[0] ^= 0xFF;
    image.writeCopy(21, true, lost);
    image.writeCopy(21, false, lost);
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    std::vector<uint8_t> buf(3 * kBlk, 0xEE);
    uint32_t start = 20 * kBlk + 500;  // 12 bytes of block 20 (8 data, 4 check), all of 21, 96 of 22
    uint32_t len = 12 + kBlk + 100 - 4;
    // Every block but the lost one is copied, yet the call reports the loss.
    EXPECT_EQ(VyrFlashEepReadMulti(start, len, buf.data()), -1);
    EXPECT_EQ(buf[0], 0x21);
    EXPECT_EQ(buf[12], 0xEE);  // first byte of block 21 untouched
    EXPECT_EQ(buf[12 + kBlk - 1], 0xEE);
    EXPECT_EQ(buf[12 + kBlk], 0x23);
    EXPECT_EQ(buf[len - 1], 0x23);
    EXPECT_EQ(buf[len], 0xEE);
    // Writing over the same range stores the good blocks and reports the loss.
    std::vector<uint8_t> data(len, 0x5C);
    EXPECT_EQ(VyrFlashEepWriteMulti(start, len, data.data()), -1);
    EXPECT_EQ(image.readCopy(20, true)[507], 0x5C);
    EXPECT_EQ(image.readCopy(22, false)[0], 0x5C);
    EXPECT_EQ(image.readCopy(21, true), lost);
}

TEST_F(FlashEepStore, CheckValueBytesTakeNoData) {
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    Block before = image.readCopy(3, true);
    EXPECT_EQ(VyrFlashEepWriteByte(3 * kBlk + 509, 0xAB), -1);
    EXPECT_EQ(VyrFlashEepWriteByte(kBlk + 508, 0xAB), -1) << "block 1, in RAM";
    EXPECT_EQ(image.readCopy(3, true), before);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(3 * kBlk + 509, &v), 0);
    EXPECT_EQ(v, 0xFF) << "no stored data there";
    // A range over a block boundary stores its data bytes but reports the check-value bytes.
    uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(VyrFlashEepWriteMulti(3 * kBlk + 506, 8, data), -1);
    Block b3 = image.readCopy(3, true);
    Block b4 = image.readCopy(4, true);
    EXPECT_EQ(b3[506], 1);
    EXPECT_EQ(b3[507], 2);
    EXPECT_TRUE(FlashImage::checkValid(b3));
    EXPECT_EQ(b4[0], 7);
    EXPECT_EQ(b4[1], 8);
    EXPECT_EQ(VyrFlashEepWriteMulti(3 * kBlk + 500, 8, data), 0) << "data bytes only";
}

TEST_F(FlashEepStore, BlocksZeroAndOneAnswerFromRam) {
    Block damaged = FlashImage::makeBlock(0x00, {{33, 1}});
    Block good = damaged;
    damaged[40] = 0x99;
    image.writeCopy(0, true, damaged);
    image.writeCopy(0, false, good);
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    EXPECT_EQ(image.readCopy(0, true), good) << "repaired at open";
    // Changes on flash behind the store's back are not seen for blocks 0 and 1 ...
    image.writeCopy(0, true, FlashImage::makeBlock(0x00, {{33, 2}}));
    image.writeCopy(9, true, FlashImage::makeBlock(0x00, {{33, 2}}));
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(33, &v), 0);
    EXPECT_EQ(v, 1);
    // ... but every other block is read again.
    ASSERT_EQ(VyrFlashEepReadByte(9 * kBlk + 33, &v), 0);
    EXPECT_EQ(v, 2);
}

TEST_F(FlashEepStore, InterruptedWriteLeavesOldOrNewValue) {
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(12 * kBlk + 8, 0x01), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(13 * kBlk + 8, 0x01), 0);
    Block oldBlock = image.readCopy(12, true);
    Block newBlock = FlashImage::makeBlock(0x00, {{8, 0x02}});
    // Stopped after the main copy: the new value, from a valid main copy.
    image.writeCopy(12, true, newBlock);
    // Stopped inside the main copy: half of the new block over the old one.
    Block torn = oldBlock;
    std::memcpy(torn.data(), newBlock.data(), 256);
    image.writeCopy(13, true, torn);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(12 * kBlk + 8, &v), 0);
    EXPECT_EQ(v, 0x02);
    ASSERT_EQ(VyrFlashEepReadByte(13 * kBlk + 8, &v), 0);
    EXPECT_EQ(v, 0x01);
    EXPECT_EQ(image.readCopy(13, true), image.readCopy(13, false)) << "repaired to the old value";
    // The next write makes both copies agree again.
    ASSERT_EQ(VyrFlashEepWriteByte(12 * kBlk + 9, 0x03), 0);
    EXPECT_EQ(image.readCopy(12, true), image.readCopy(12, false));
}

TEST_F(FlashEepStore, ImageFilesRoundTrip) {
    uint8_t path[] = "/data/eep.bin";
    EXPECT_EQ(VyrFlashEepFlashToFile(path), -1) << "closed store";
    image.root().mkdir("/data");
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(30 * kBlk + 1, 0x31), 0);
    ASSERT_EQ(VyrFlashEepFlashToFile(path), 0);
    std::string dumped = image.root().read("/data/eep.bin");
    EXPECT_EQ(dumped, image.root().read("/dev/vyreep"));
    // Change block 30 in the file and load it back.
    Block changed = FlashImage::makeBlock(0x00, {{1, 0x32}});
    dumped.replace(30 * kBlk, kBlk, reinterpret_cast<const char*>(changed.data()), kBlk);
    dumped.replace(VYR_FLASHEEP_BACKUP_OFFSET + 30 * kBlk, kBlk,
                   reinterpret_cast<const char*>(changed.data()), kBlk);
    image.root().write("/data/new.bin", dumped);
    uint8_t newPath[] = "/data/new.bin";
    ASSERT_EQ(VyrFlashEepFileToFlash(newPath), 0);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(30 * kBlk + 1, &v), 0);
    EXPECT_EQ(v, 0x32);
    uint8_t missing[] = "/data/none.bin";
    EXPECT_EQ(VyrFlashEepFileToFlash(missing), -1);
}

TEST_F(FlashEepStore, LoadedImageReplacesTheRamBlocks) {
    image.root().mkdir("/data");
    ASSERT_EQ(VyrFlashEepOpen(), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(5, 0x01), 0);
    ASSERT_EQ(VyrFlashEepWriteByte(kBlk + 5, 0x01), 0);
    uint8_t path[] = "/data/eep.bin";
    ASSERT_EQ(VyrFlashEepFlashToFile(path), 0);
    std::string dumped = image.root().read("/data/eep.bin");
    for (uint32_t blk = 0; blk < 2; ++blk) {
        Block loaded = FlashImage::makeBlock(0x00, {{5, 0x02}, {6, 0x03}});
        for (uint64_t at : {uint64_t{0}, uint64_t{VYR_FLASHEEP_BACKUP_OFFSET}}) {
            dumped.replace(at + blk * kBlk, kBlk, reinterpret_cast<const char*>(loaded.data()), kBlk);
        }
    }
    image.root().write("/data/new.bin", dumped);
    uint8_t newPath[] = "/data/new.bin";
    ASSERT_EQ(VyrFlashEepFileToFlash(newPath), 0);
    uint8_t v = 0;
    ASSERT_EQ(VyrFlashEepReadByte(kBlk + 5, &v), 0);
    EXPECT_EQ(v, 0x02) << "read from the loaded image, not the old RAM copy";
    // A write to the block keeps the loaded bytes beside it.
    ASSERT_EQ(VyrFlashEepWriteByte(7, 0x04), 0);
    Block first = image.readCopy(0, true);
    EXPECT_EQ(first[5], 0x02);
    EXPECT_EQ(first[6], 0x03);
    EXPECT_EQ(first[7], 0x04);
    EXPECT_EQ(first, image.readCopy(0, false));
}

TEST_F(FlashEepStore, DeviceLayerChecksItsWindow) {
    uint8_t buf[16] = {0};
    EXPECT_EQ(deviceFlashRead(0, buf, sizeof buf), 0) << "opens the partition on first use";
    EXPECT_EQ(deviceFlashRead(VYR_FLASHEEP_WINDOW - 8, buf, 16), -1);
    EXPECT_EQ(deviceFlashRead(0, nullptr, 16), -1);
    EXPECT_EQ(deviceFlashWrite(0, buf, 0), -1);
    EXPECT_EQ(deviceFlashWrite(VYR_FLASHEEP_WINDOW - 16, buf, 16), 0);
    EXPECT_EQ(deviceFlashClose(), 0);
    EXPECT_EQ(deviceFlashClose(), 0) << "already closed";
}

TEST_F(FlashEepStore, DeviceUnlockReleasesWhatTheLockTook) {
    // Lock, close the partition (and its lock file), unlock: the process
    // mutex must not stay held, or the next store operation waits for ever.
    ASSERT_EQ(deviceFlashOpen(), 0);
    deviceFlashWRLock();
    ASSERT_EQ(deviceFlashClose(), 0);
    deviceFlashUnLock();
    ASSERT_EQ(deviceFlashOpen(), 0);
    auto taken = std::make_shared<vyrtest::Gate>();
    // Detached: when the lock is stuck, the test fails instead of hanging.
    std::thread([taken] {
        deviceFlashWRLock();
        deviceFlashUnLock();
        taken->open();
    }).detach();
    ASSERT_TRUE(taken->wait()) << "device lock left held";
    EXPECT_EQ(deviceFlashClose(), 0);
}

TEST_F(FlashEepStore, DeviceUnlockWithoutALockTakenReleasesNothing) {
    // Lock with the partition closed (no lock file yet: nothing taken), then a
    // read opens it: the unlock must not release the lock another thread holds.
    deviceFlashWRLock();
    uint8_t buf[4];
    ASSERT_EQ(deviceFlashRead(0, buf, sizeof buf), 0);
    vyrtest::Gate locked;
    vyrtest::Gate release;
    std::thread holder([&locked, &release] {
        deviceFlashWRLock();
        locked.open();
        release.wait();
        deviceFlashUnLock();
    });
    EXPECT_TRUE(locked.wait()) << "the holder never took the lock";
    deviceFlashUnLock();
    // The holder's lock is still held: another taker must wait for the holder.
    EXPECT_FALSE(deviceLockFree()) << "an unlock without a lock released another thread's lock";
    release.open();
    holder.join();
    EXPECT_TRUE(deviceLockFree());
}

TEST(FlashEepLockFile, PlainFileOpenToAllAndNeverFollowed) {
    {
        FlashImage image(0x00);
        ASSERT_EQ(VyrFlashEepOpen(), 0);
        struct stat st;
        ASSERT_EQ(::lstat(image.root().path("/tmp/.flasheeplock").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0666u) << "other processes' users take the same lock";
        ASSERT_EQ(VyrFlashEepClose(), 0);
    }
    FlashImage image(0x00);
    image.root().mkdir("/data");
    ASSERT_EQ(
        ::symlink(image.root().path("/data/victim").c_str(), image.root().path("/tmp/.flasheeplock").c_str()),
        0);
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(VyrFlashEepOpen(), 0) << "opens without the inter-process lock";
    EXPECT_NE(out.finish().find("no lock file can be made"), std::string::npos);
    uint8_t v = 1;
    EXPECT_EQ(VyrFlashEepWriteByte(2000, 5), -1) << "an unlocked write could lose another process's bytes";
    EXPECT_EQ(VyrFlashEepReadByte(2000, &v), 0) << "reads go on";
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(image.root().exists("/data/victim"));
    ASSERT_EQ(VyrFlashEepClose(), 0);
}
