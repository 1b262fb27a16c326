// The EEPROM store over the device layer: block copies with check values,
// repair from the backup, and the RAM copy of blocks 0 and 1.
#include "vyrflasheep.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "flasheep_locks.h"
#include "flasheep_report.h"
#include "vyrflasheep_device.h"
#include "vyrutils/vyr_crc32.h"

using vyrflasheep::fatalReport;
using vyrflasheep::print;

namespace {

constexpr U32 kBlk = VYR_FLASHEEP_BLOCK_SIZE;
constexpr U32 kData = VYR_FLASHEEP_BLOCK_DATA;
constexpr U32 kBlocks = VYR_FLASHEEP_BLOCK_COUNT;
constexpr U32 kMirrorBlocks = 2;

enum BlockStatus : U32 { kNotRead = 0, kMainGood = 1, kBackupOnly = 2 };

std::mutex flasheepLock;
S32 vyrFlashEEPisOpened = -1;
U8* FlashEepMirror = nullptr;
U32 blockValidStatus[kBlocks];
// The lock file's change count the RAM copy matches.
U64 mirrorGeneration = 0;
// Set while this process holds the whole lock file (image loads): block and
// count ranges must not be locked then, their release would cut holes in it.
bool wholeFileLocked = false;

U64 copyOffset(U32 blkIndex, bool isMain) {
    return static_cast<U64>(isMain ? 0 : VYR_FLASHEEP_BACKUP_OFFSET) + static_cast<U64>(blkIndex) * kBlk;
}

U32 storedCrc(const U8* blk) {
    return (static_cast<U32>(blk[kData]) << 24) | (static_cast<U32>(blk[kData + 1]) << 16) |
           (static_cast<U32>(blk[kData + 2]) << 8) | static_cast<U32>(blk[kData + 3]);
}

void putCrc(U8* blk, U32 crc) {
    blk[kData] = static_cast<U8>(crc >> 24);
    blk[kData + 1] = static_cast<U8>(crc >> 16);
    blk[kData + 2] = static_cast<U8>(crc >> 8);
    blk[kData + 3] = static_cast<U8>(crc);
}

bool allZero(const U8* data, U32 len) {
    for (U32 i = 0; i < len; ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

// Reads one copy of a block; on success the caller's buffer gets the block with
// 0xFF in place of the check value. The caller's buffer is untouched on failure.
S32 FlashEepReadBlk(U32 blkIndex, U8* pBlkBuf, bool isMain) {
    if (pBlkBuf == nullptr || blkIndex >= kBlocks) {
        return -1;
    }
    U8 buf[kBlk];
    std::memset(buf, 0xFF, sizeof buf);
    if (deviceFlashRead(copyOffset(blkIndex, isMain), buf, kBlk) == 0) {
        U32 crc0 = storedCrc(buf);
        std::memset(buf + kData, 0xFF, kBlk - kData);
        U32 crc1 = vyr_crc32(buf, kData);
        if (crc0 != crc1) {
            print("[E:VYRHAL@FLASHEEP]\033[31mVyreep fatal error:crc0=0x%x != crc1=0x%x !\033[m\n", crc0,
                  crc1);
            fatalReport(
                "\033[31mERROR:\n[%s:%d]Vyreep fatal error:crc0=0x%x != crc1=0x%x !\nERROR:\n\033[m\n",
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
S32 FlashEepWriteBlkTwice(U32 blkIndex, U8* pBlkBuf) {
    if (pBlkBuf == nullptr || blkIndex >= kBlocks || !deviceFlashHasLock()) {
        return -1;
    }
    U8* mirror = blkIndex < kMirrorBlocks ? FlashEepMirror + blkIndex * kBlk : nullptr;
    // Counted before the flash changes: a writer killed midway still makes the
    // other processes reload their RAM copies.
    if (mirror != nullptr) {
        U64 before = 0;
        U64 after = 0;
        if (wholeFileLocked) {
            deviceFlashNextGeneration(&mirrorGeneration);
        } else if (vyrflasheep::bumpGeneration(&before, &after) == 0 && before == mirrorGeneration) {
            // Else the other RAM block changed meanwhile: the stale count reloads both.
            mirrorGeneration = after;
        }
    }
    putCrc(pBlkBuf, vyr_crc32(pBlkBuf, kData));
    S32 mainRc = deviceFlashWrite(copyOffset(blkIndex, true), pBlkBuf, kBlk);
    putCrc(pBlkBuf, vyr_crc32(pBlkBuf, kData));
    S32 backupRc = deviceFlashWrite(copyOffset(blkIndex, false), pBlkBuf, kBlk);
    // The RAM copy follows whatever the writes did (the open repairs in place).
    if (mirror != nullptr && mirror != pBlkBuf) {
        std::memcpy(mirror, pBlkBuf, kBlk);
    }
    return backupRc != 0 ? -1 : mainRc;
}

// Loads a block that failed on its main copy from the backup and repairs the main copy.
S32 loadFromBackup(U32 blkIndex, U8* pBlkBuf) {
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

// Reads a block's valid copy from flash, repairing the main copy from the backup.
S32 readValidBlock(U32 blkIndex, U8* pBlkBuf) {
    if (blockValidStatus[blkIndex] != kBackupOnly && FlashEepReadBlk(blkIndex, pBlkBuf, true) == 0) {
        blockValidStatus[blkIndex] = kMainGood;
        return 0;
    }
    return loadFromBackup(blkIndex, pBlkBuf);
}

// Holds one block's range of the lock file, unless the whole file is held.
class BlockLock {
public:
    explicit BlockLock(U32 blkIndex) : m_blk(blkIndex) {
        if (!wholeFileLocked) {
            vyrflasheep::lockBlock(m_blk);
        }
    }
    ~BlockLock() {
        if (!wholeFileLocked) {
            vyrflasheep::unlockBlock(m_blk);
        }
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

private:
    U32 m_blk;
};

// Loads blocks 0 and 1 into RAM, each under its lock; the result is block 1's.
// The count is taken first: another process's change while loading leaves it
// behind, and the next operation loads again; this one's repairs move it along.
S32 loadMirror() {
    U64 gen = 0;
    if ((wholeFileLocked ? deviceFlashGeneration(&gen) : vyrflasheep::readGeneration(&gen)) == 0) {
        mirrorGeneration = gen;
    }
    S32 rc = -1;
    for (U32 blkIndex = 0; blkIndex < kMirrorBlocks; ++blkIndex) {
        BlockLock lock(blkIndex);
        U8* mirror = FlashEepMirror + blkIndex * kBlk;
        rc = FlashEepReadBlk(blkIndex, mirror, true);
        if (rc == 0) {
            blockValidStatus[blkIndex] = kMainGood;
        } else {
            rc = loadFromBackup(blkIndex, mirror);
        }
    }
    return rc;
}

// Reloads the RAM copy when another process has changed blocks 0 or 1 since;
// the unchanged count, the common case, is read without a lock.
void refreshMirror() {
    U64 gen = 0;
    if (vyrflasheep::peekGeneration(&gen) == 0 && gen != mirrorGeneration) {
        loadMirror();
    }
}

// The current content of a block for an operation (store lock, process lock and,
// except for reads of blocks 0 and 1, the block's lock held):
// blocks 0 and 1 from RAM for reads, the others from flash every time. A write
// starts from flash for every block, so it never puts back bytes it has not seen.
S32 obtainBlock(U32 blkIndex, U8* pBlkBuf, bool forWrite = false) {
    if (blkIndex < kMirrorBlocks && forWrite) {
        U8 blk[kBlk];
        if (readValidBlock(blkIndex, blk) == 0) {
            std::memcpy(pBlkBuf, blk, kBlk);
            return 0;
        }
        // Both copies lost: the RAM copy is the best there is.
    }
    if (blkIndex < kMirrorBlocks) {
        if (blockValidStatus[blkIndex] != kMainGood && blockValidStatus[blkIndex] != kBackupOnly) {
            return -1;
        }
        std::memcpy(pBlkBuf, FlashEepMirror + blkIndex * kBlk, kBlk);
        return 0;
    }
    return readValidBlock(blkIndex, pBlkBuf);
}

bool isCheckByte(U32 address) {
    return address % kBlk >= kData;
}

// Store lock and process lock for one operation, released in reverse order.
// Blocks are locked one at a time inside it; `whole` takes the whole lock
// file instead, for the image copies.
class OperationLock {
public:
    explicit OperationLock(bool whole = false) : m_store(flasheepLock), m_whole(whole) {}
    ~OperationLock() {
        if (!m_device) {
            return;
        }
        if (m_whole) {
            wholeFileLocked = false;
            deviceFlashUnLock();
        } else {
            vyrflasheep::releaseProcessLock();
        }
    }
    OperationLock(const OperationLock&) = delete;
    OperationLock& operator=(const OperationLock&) = delete;
    // False (with the closed message for `func`) when the store is not open.
    bool open(const char* func, int line) {
        if (vyrFlashEEPisOpened < 0) {
            print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is closed!\n", func, line);
            return false;
        }
        if (m_whole) {
            deviceFlashWRLock();
            wholeFileLocked = true;
        } else {
            vyrflasheep::takeProcessLock();
        }
        m_device = true;
        refreshMirror();
        return true;
    }

private:
    std::lock_guard<std::mutex> m_store;
    bool m_whole;
    bool m_device = false;
};

// Obtains a block under its lock and hands it to `fn`; reads of blocks 0 and
// 1 come from RAM and need no lock.
template <typename Fn>
S32 withBlock(U32 blkIndex, bool forWrite, Fn fn) {
    U8 blk[kBlk];
    if (blkIndex < kMirrorBlocks && !forWrite) {
        return obtainBlock(blkIndex, blk) != 0 ? -1 : fn(blk);
    }
    BlockLock lock(blkIndex);
    return obtainBlock(blkIndex, blk, forWrite) != 0 ? -1 : fn(blk);
}

// Walks the blocks of a multi-byte range. Every block is processed even after a
// failed one; the result is -1 when any block failed.
template <typename PartFn>
S32 forEachPart(U32 u32Address, U32 u32Len, bool forWrite, PartFn part) {
    S32 rc = 0;
    U32 done = 0;
    while (done < u32Len) {
        U32 address = u32Address + done;
        U32 blkIndex = address / kBlk;
        U32 offset = address % kBlk;
        U32 len = kBlk - offset < u32Len - done ? kBlk - offset : u32Len - done;
        if (withBlock(blkIndex, forWrite, [&](U8* blk) { return part(blkIndex, blk, offset, len, done); }) !=
            0) {
            rc = -1;
        }
        done += len;
    }
    return rc;
}

// A byte operation on the byte's block (a block that cannot be obtained fails).
template <typename ByteFn>
S32 byteOperation(const char* func, int line, U32 u32Address, bool forWrite, ByteFn fn) {
    OperationLock lock;
    if (!lock.open(func, line)) {
        return -1;
    }
    return withBlock(u32Address / kBlk, forWrite, [&](U8* blk) { return fn(blk, u32Address % kBlk); });
}

// A multi-byte operation: argument checks, the operation's locks, then every block of the range.
template <typename PartFn>
S32 multiOperation(const char* func, int line, U32 u32Address, U32 u32Len, const U8* pBuf, bool forWrite,
                   PartFn part) {
    if (u32Len == 0 || pBuf == nullptr || static_cast<U64>(u32Address) + u32Len > VYR_FLASHEEP_MULTI_END) {
        return -1;
    }
    OperationLock lock;
    if (!lock.open(func, line)) {
        return -1;
    }
    return forEachPart(u32Address, u32Len, forWrite, part);
}

// True when [address, address + len) covers a check-value byte of some block.
bool coversCheckBytes(U32 u32Address, U32 u32Len) {
    U32 first = u32Address % kBlk;
    return first >= kData || static_cast<U64>(first) + u32Len > kData;
}

}  // namespace

extern "C" S32 VyrFlashEepOpen(void) {
    std::lock_guard<std::mutex> store(flasheepLock);
    if (vyrFlashEEPisOpened >= 0) {
        print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is opened!\n", __func__, __LINE__);
        ++vyrFlashEEPisOpened;
        return 0;
    }
    if (deviceFlashOpen() != 0) {
        return -1;
    }
    FlashEepMirror = static_cast<U8*>(std::malloc(kMirrorBlocks * kBlk));
    if (FlashEepMirror == nullptr) {
        deviceFlashClose();
        return -1;
    }
    std::memset(FlashEepMirror, 0xFF, kMirrorBlocks * kBlk);
    std::memset(blockValidStatus, 0, sizeof blockValidStatus);
    ++vyrFlashEEPisOpened;
    vyrflasheep::takeProcessLock();
    S32 rc = loadMirror();
    vyrflasheep::releaseProcessLock();
    // The result is block 1's: a lost block 0 shows up on every access to it.
    return rc;
}

extern "C" S32 VyrFlashEepClose(void) {
    std::lock_guard<std::mutex> store(flasheepLock);
    if (vyrFlashEEPisOpened < 0) {
        print("[D:VYRHAL@FLASHEEP][%s:line %d] flashEEP is closed!\n", __func__, __LINE__);
        return 0;
    }
    --vyrFlashEEPisOpened;
    if (vyrFlashEEPisOpened >= 0) {
        return -1;
    }
    S32 rc = deviceFlashClose();
    if (rc == -1) {
        return rc;
    }
    std::free(FlashEepMirror);
    FlashEepMirror = nullptr;
    return rc;
}

extern "C" S32 VyrFlashEepReadByte(U32 u32Address, U8* pBuf) {
    if (pBuf == nullptr || u32Address >= VYR_FLASHEEP_BYTE_END) {
        return -1;
    }
    return byteOperation(__func__, __LINE__, u32Address, false, [pBuf](U8* blk, U32 offset) {
        *pBuf = blk[offset];
        return 0;
    });
}

extern "C" S32 VyrFlashEepWriteByte(U32 u32Address, U8 value) {
    if (u32Address / kBlk >= kBlocks) {
        return -1;
    }
    // The check value lives there: a byte written to it could never be read back.
    if (isCheckByte(u32Address)) {
        print("[E:VYRHAL@FLASHEEP][%s:line %d] address %u holds the check value, not data\n", __func__,
              __LINE__, u32Address);
        return -1;
    }
    return byteOperation(__func__, __LINE__, u32Address, true, [u32Address, value](U8* blk, U32 offset) {
        blk[offset] = value;
        return FlashEepWriteBlkTwice(u32Address / kBlk, blk);
    });
}

extern "C" S32 VyrFlashEepReadMulti(U32 u32Address, U32 u32Len, U8* pBuf) {
    return multiOperation(__func__, __LINE__, u32Address, u32Len, pBuf, false,
                          [pBuf](U32, U8* blk, U32 offset, U32 len, U32 done) {
                              std::memcpy(pBuf + done, blk + offset, len);
                              return 0;
                          });
}

extern "C" S32 VyrFlashEepWriteMulti(U32 u32Address, U32 u32Len, U8* pBuf) {
    S32 rc = multiOperation(__func__, __LINE__, u32Address, u32Len, pBuf, true,
                            [pBuf](U32 blkIndex, U8* blk, U32 offset, U32 len, U32 done) {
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

extern "C" S32 VyrFlashEepFileToFlash(U8* filePath) {
    OperationLock lock(true);
    if (!lock.open(__func__, __LINE__)) {
        return -1;
    }
    if (!deviceFlashHasLock()) {
        return -1;
    }
    // The image holds new blocks 0 and 1 (also after a partial copy): the
    // others see the count move, this process reloads them now.
    deviceFlashNextGeneration(&mirrorGeneration);
    S32 rc = deviceWriteBinToFlash(reinterpret_cast<const char*>(filePath));
    std::memset(blockValidStatus, 0, sizeof blockValidStatus);
    loadMirror();
    return rc;
}

extern "C" S32 VyrFlashEepFlashToFile(U8* filePath) {
    OperationLock lock(true);
    if (!lock.open(__func__, __LINE__)) {
        return -1;
    }
    return deviceReadBinFromFlash(reinterpret_cast<const char*>(filePath));
}
