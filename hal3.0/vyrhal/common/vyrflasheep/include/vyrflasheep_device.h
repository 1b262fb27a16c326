#pragma once
// Device access to the flash partition behind the EEPROM store, at byte
// offsets from the partition's start offset, plus the lock shared with other
// processes through a lock file. These functions take no lock themselves.
#include "vyr_type.h"

#ifdef __cplusplus
extern "C" {
#endif

// Size of the window of the partition the store uses.
enum { VYR_FLASHEEP_WINDOW = 0x100000 };

// Ranges of the lock file: bytes 0 to 7 hold the change count; the store
// locks block b alone at byte LOCK_BLOCK + b, and a process waiting for it
// queues first at byte LOCK_QUEUE + b. The whole-file lock covers them all.
enum {
    VYR_FLASHEEP_LOCK_COUNT_LEN = 8,
    VYR_FLASHEEP_LOCK_BLOCK = 4096,
    VYR_FLASHEEP_LOCK_QUEUE = 8192,
};

S32 getFlashEEPDevNode(char* filePath, U64* pStartAddr);
S32 deviceFlashOpen(void);
S32 deviceFlashClose(void);
S32 deviceFlashRead(U64 u64Address, U8* pBuf, U32 u32Len);
S32 deviceFlashWrite(U64 u64Address, U8* pBuf, U32 u32Len);
S32 deviceWriteBinToFlash(const CHAR* path);
S32 deviceReadBinFromFlash(const CHAR* path);
// 1 when the lock file shared with other processes is open, else 0 (the store
// then refuses writes).
S32 deviceFlashHasLock(void);
// The count of changes to the RAM-held blocks, kept in the lock file so every
// process sees another's writes; call with the write lock held. 0, or -1
// without a lock file. Next bumps the count and returns the new one.
S32 deviceFlashGeneration(U64* gen);
S32 deviceFlashNextGeneration(U64* gen);
void deviceFlashRDLock(void);
void deviceFlashWRLock(void);
void deviceFlashUnLock(void);

// Writes a fatal message and the call-for-help banner to the console.
void fatalToConsole(char* text);

#ifdef __cplusplus
}
#endif
