// The EEPROM store over the device layer: block copies with check values,
// repair from the backup, and the RAM copy of blocks 0 and 1.
#include "vyrflasheep.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "flasheep_report.h"
#include "vyrflasheep_device.h"
#include "vyrutils/vyr_crc32.h"

using vyrflasheep::fatalReport;
using vyrflasheep::print;

namespace {

constexpr uint32_t kBlk = VYR_FLASHEEP_BLOCK_SIZE;
constexpr uint32_t kData = VYR_FLASHEEP_BLOCK_DATA;
constexpr uint32_t kBlocks = VYR_FLASHEEP_BLOCK_COUNT;
constexpr uint32_t kMirrorBlocks = 2;

enum BlockStatus : uint32_t { kNotRead = 0, kMainGood = 1, kBackupOnly = 2 };

std::mutex flasheepLock;
int32_t vyrFlashEEPisOpened = -1;
uint8_t* FlashEepMirror = nullptr;
uint32_t blockValidStatus[kBlocks];

uint64_t copyOffset(uint32_t blkIndex, bool isMain) {
    return static_cast<uint64_t>(isMain ? 0 : VYR_FLASHEEP_BACKUP_OFFSET) +
           static_cast<uint64_t>(blkIndex) * kBlk;
}

uint32_t storedCrc(const uint8_t* blk) {
    return (static_cast<uint32_t>(blk[kData]) << 24) | (static_cast<uint32_t>(blk[kData + 1]) << 16) |
           (static_cast<uint32_t>(blk[kData + 2]) << 8) | static_cast<uint32_t>(blk[kData + 3]);
}

void putCrc(uint8_t* blk, uint32_t crc) {
    blk[kData] = static_cast<uint8_t>(crc >> 24);
    blk[kData + 1] = static_cast<uint8_t>(crc >> 16);
    blk[kData + 2] = static_cast<uint8_t>(crc >> 8);
    blk[kData + 3] = static_cast<uint8_t>(crc);
}

bool allZero(const uint8_t* data, uint32_t len) {
    for (uint32_t i = 0; i < len; ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

// Reads one copy of a block; on success the caller's buffer gets the block with
// 0xFF in place of the check value. The caller's buffer is untouched on failure.
int32_t FlashEepReadBlk(uint32_t blkIndex, uint8_t* pBlkBuf, bool isMain) {
    if (pBlkBuf == nullptr || blkIndex >= kBlocks) {
        return -1;
    }
    uint8_t buf[kBlk];
    std::memset(buf, 0xFF, sizeof buf);
    if (deviceFlashRead(copyOffset(blkIndex, isMain), buf, kBlk) == 0) {
        uint32_t crc0 = storedCrc(buf);
        std::memset(buf + kData, 0xFF, kBlk - kData);
        uint32_t crc1 = vyr_crc32(buf, kData);
        if (crc0 != crc1) {
            print("[E:VYRHAL@FLASHEEP]\033[31mVyreep fatal error:crc0=0x%x != crc1=0x%x !\033[m\n", crc0, crc1);
            fatalReport("\033[31mERROR:\n[%s:%d]Vyreep fatal error:crc0=0x%x != crc1=0x%x !\nERROR:\n\033[m\n",
                        "FlashEepCheckCrc32", __LINE__, crc0, crc1);
        } else if (crc0 != 0 || !allZero(buf, kData)) {
            std::memcpy(pBlkBuf, buf, kBlk);
            return 0;
        }
        // An erased-to-zero block with a zero check value is not valid data.
    }
    const char* copyName = isMain ? "main" : "backup";
    print("[E:VYRHAL@FLASHEEP]\033[31mVyreep fatal error:read %s block %d is failed!\033[m\n", copyName,
          static_cast<int>(blkIndex));
    fatalReport("\033[31mERROR:\n[%s:%d]Vyreep fatal error:read %s block %d is failed!\nERROR:\n\033[m\n",
                "FlashEepReadBlk", __LINE__, copyName, static_cast<int>(blkIndex));
    return -1;
}

// Writes a block to the main copy, then the backup copy, with a fresh check value.
int32_t FlashEepWriteBlkTwice(uint32_t blkIndex, uint8_t* pBlkBuf) {
    if (pBlkBuf == nullptr || blkIndex >= kBlocks) {
        return -1;
    }
    putCrc(pBlkBuf, vyr_crc32(pBlkBuf, kData));
    int32_t mainRc = deviceFlashWrite(copyOffset(blkIndex, true), pBlkBuf, kBlk);
    putCrc(pBlkBuf, vyr_crc32(pBlkBuf, kData));
    int32_t backupRc = deviceFlashWrite(copyOffset(blkIndex, false), pBlkBuf, kBlk);
    // The RAM copy follows whatever the writes did (the open repairs in place).
    uint8_t* mirror = blkIndex < kMirrorBlocks ? FlashEepMirror + blkIndex * kBlk : nullptr;
    if (mirror != nullptr && mirror != pBlkBuf) {
        std::memcpy(mirror, pBlkBuf, kBlk);
    }
    return backupRc != 0 ? -1 : mainRc;
}

// Loads a block that failed on its main copy from the backup and repairs the main copy.
int32_t loadFromBackup(uint32_t blkIndex, uint8_t* pBlkBuf) {
    if (FlashEepReadBlk(blkIndex, pBlkBuf, false) != 0) {
        return -1;
    }
    blockValidStatus[blkIndex] = kBackupOnly;
    if (FlashEepWriteBlkTwice(blkIndex, pBlkBuf) == 0) {
        blockValidStatus[blkIndex] = kMainGood;
    }
    std::memset(pBlkBuf + kData, 0xFF, kBlk - kData);
    return 0;
}

// The current content of a block for an operation (store and device locks held):
// blocks 0 and 1 from RAM, the others from flash every time.
int32_t obtainBlock(uint32_t blkIndex, uint8_t* pBlkBuf) {
    if (blkIndex < kMirrorBlocks) {
        if (blockValidStatus[blkIndex] != kMainGood && blockValidStatus[blkIndex] != kBackupOnly) {
            return -1;
        }
        std::memcpy(pBlkBuf, FlashEepMirror + blkIndex * kBlk, kBlk);
        return 0;
    }
    if (blockValidStatus[blkIndex] != kBackupOnly && FlashEepReadBlk(blkIndex, pBlkBuf, true) == 0) {
        blockValidStatus[blkIndex] = kMainGood;
        return 0;
    }
    return loadFromBackup(blkIndex, pBlkBuf);
}

bool isCheckByte(uint32_t address) { return address % kBlk >= kData; }

// Store lock and device write lock for one operation; released in reverse order.
class OperationLock {
public:
    OperationLock() : m_store(flasheepLock) {}
    ~OperationLock() {
        if (m_device) {
            deviceFlashUnLock();
        }
    }
    // False (with the closed message for `func`) when the store is not open.
    bool open(const char* func, int line) {
        if (vyrFlashEEPisOpened < 0) {
            print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is closed!\n", func, line);
            return false;
        }
        deviceFlashWRLock();
        m_device = true;
        return true;
    }

private:
    std::lock_guard<std::mutex> m_store;
    bool m_device = false;
};

// Walks the blocks of a multi-byte range. Every block is processed even after a
// failed one; the result is -1 when any block failed.
template <typename PartFn>
int32_t forEachPart(uint32_t u32Address, uint32_t u32Len, PartFn part) {
    int32_t rc = 0;
    uint32_t done = 0;
    while (done < u32Len) {
        uint32_t address = u32Address + done;
        uint32_t blkIndex = address / kBlk;
        uint32_t offset = address % kBlk;
        uint32_t len = kBlk - offset < u32Len - done ? kBlk - offset : u32Len - done;
        uint8_t blk[kBlk];
        if (obtainBlock(blkIndex, blk) != 0 || part(blkIndex, blk, offset, len, done) != 0) {
            rc = -1;
        }
        done += len;
    }
    return rc;
}

// A byte operation under both locks on the byte's block (a block that cannot be obtained fails).
template <typename ByteFn>
int32_t byteOperation(const char* func, int line, uint32_t u32Address, ByteFn fn) {
    OperationLock lock;
    if (!lock.open(func, line)) {
        return -1;
    }
    uint8_t blk[kBlk];
    if (obtainBlock(u32Address / kBlk, blk) != 0) {
        return -1;
    }
    return fn(blk, u32Address % kBlk);
}

// A multi-byte operation: argument checks, both locks, then every block of the range.
template <typename PartFn>
int32_t multiOperation(const char* func, int line, uint32_t u32Address, uint32_t u32Len, const uint8_t* pBuf,
                       PartFn part) {
    if (u32Len == 0 || pBuf == nullptr || static_cast<uint64_t>(u32Address) + u32Len > VYR_FLASHEEP_MULTI_END) {
        return -1;
    }
    OperationLock lock;
    if (!lock.open(func, line)) {
        return -1;
    }
    return forEachPart(u32Address, u32Len, part);
}

// True when [address, address + len) covers a check-value byte of some block.
bool coversCheckBytes(uint32_t u32Address, uint32_t u32Len) {
    uint32_t first = u32Address % kBlk;
    return first >= kData || static_cast<uint64_t>(first) + u32Len > kData;
}

}  // namespace

extern "C" int32_t VyrFlashEepOpen(void) {
    std::lock_guard<std::mutex> store(flasheepLock);
    if (vyrFlashEEPisOpened >= 0) {
        print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is opened!\n", __func__, __LINE__);
        ++vyrFlashEEPisOpened;
        return 0;
    }
    if (deviceFlashOpen() != 0) {
        return -1;
    }
    FlashEepMirror = static_cast<uint8_t*>(std::malloc(kMirrorBlocks * kBlk));
    if (FlashEepMirror == nullptr) {
        deviceFlashClose();
        return -1;
    }
    std::memset(FlashEepMirror, 0xFF, kMirrorBlocks * kBlk);
    std::memset(blockValidStatus, 0, sizeof blockValidStatus);
    ++vyrFlashEEPisOpened;
    int32_t rc = -1;
    deviceFlashWRLock();
    for (uint32_t blkIndex = 0; blkIndex < kMirrorBlocks; ++blkIndex) {
        uint8_t* mirror = FlashEepMirror + blkIndex * kBlk;
        rc = FlashEepReadBlk(blkIndex, mirror, true);
        if (rc == 0) {
            blockValidStatus[blkIndex] = kMainGood;
        } else {
            rc = loadFromBackup(blkIndex, mirror);
        }
    }
    deviceFlashUnLock();
    // The result is block 1's: a lost block 0 shows up on every access to it.
    return rc;
}

extern "C" int32_t VyrFlashEepClose(void) {
    std::lock_guard<std::mutex> store(flasheepLock);
    if (vyrFlashEEPisOpened < 0) {
        print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is closed!\n", __func__, __LINE__);
        return 0;
    }
    --vyrFlashEEPisOpened;
    if (vyrFlashEEPisOpened >= 0) {
        return -1;
    }
    int32_t rc = deviceFlashClose();
    if (rc == -1) {
        return rc;
    }
    std::free(FlashEepMirror);
    FlashEepMirror = nullptr;
    return rc;
}

extern "C" int32_t VyrFlashEepReadByte(uint32_t u32Address, uint8_t* pBuf) {
    if (pBuf == nullptr || u32Address >= VYR_FLASHEEP_BYTE_END) {
        return -1;
    }
    return byteOperation(__func__, __LINE__, u32Address, [pBuf](uint8_t* blk, uint32_t offset) {
        *pBuf = blk[offset];
        return 0;
    });
}

extern "C" int32_t VyrFlashEepWriteByte(uint32_t u32Address, uint8_t value) {
    if (u32Address / kBlk >= kBlocks) {
        return -1;
    }
    // The check value lives there: a byte written to it could never be read back.
    if (isCheckByte(u32Address)) {
        print("[E:VYRHAL@FLASHEEP][%s:line %d] address %u holds the check value, not data\n", __func__,
              __LINE__, u32Address);
        return -1;
    }
    return byteOperation(__func__, __LINE__, u32Address, [u32Address, value](uint8_t* blk, uint32_t offset) {
        blk[offset] = value;
        return FlashEepWriteBlkTwice(u32Address / kBlk, blk);
    });
}

extern "C" int32_t VyrFlashEepReadMulti(uint32_t u32Address, uint32_t u32Len, uint8_t* pBuf) {
    return multiOperation(__func__, __LINE__, u32Address, u32Len, pBuf,
                          [pBuf](uint32_t, uint8_t* blk, uint32_t offset, uint32_t len, uint32_t done) {
                              std::memcpy(pBuf + done, blk + offset, len);
                              return 0;
                          });
}

extern "C" int32_t VyrFlashEepWriteMulti(uint32_t u32Address, uint32_t u32Len, uint8_t* pBuf) {
    int32_t rc = multiOperation(__func__, __LINE__, u32Address, u32Len, pBuf,
                                [pBuf](uint32_t blkIndex, uint8_t* blk, uint32_t offset, uint32_t len, uint32_t done) {
                                    std::memcpy(blk + offset, pBuf + done, len);
                                    return FlashEepWriteBlkTwice(blkIndex, blk);
                                });
    // The data bytes are stored; the caller's bytes for check-value addresses are not.
    if (rc == 0 && coversCheckBytes(u32Address, u32Len)) {
        print("[E:VYRHAL@FLASHEEP][%s:line %d] range %u+%u covers check value bytes, not stored\n", __func__,
              __LINE__, u32Address, u32Len);
        rc = -1;
    }
    return rc;
}

extern "C" int32_t VyrFlashEepFileToFlash(uint8_t* filePath) {
    OperationLock lock;
    if (!lock.open(__func__, __LINE__)) {
        return -1;
    }
    return deviceWriteBinToFlash(reinterpret_cast<const char*>(filePath));
}

extern "C" int32_t VyrFlashEepFlashToFile(uint8_t* filePath) {
    OperationLock lock;
    if (!lock.open(__func__, __LINE__)) {
        return -1;
    }
    return deviceReadBinFromFlash(reinterpret_cast<const char*>(filePath));
}
