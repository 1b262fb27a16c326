#pragma once
// Device access to the flash partition behind the EEPROM store, at byte
// offsets from the partition's start offset, plus the lock shared with other
// processes through a lock file. These functions take no lock themselves.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Size of the window of the partition the store uses.
enum { VYR_FLASHEEP_WINDOW = 0x100000 };

int32_t getFlashEEPDevNode(char* filePath, uint64_t* pStartAddr);
int32_t deviceFlashOpen(void);
int32_t deviceFlashClose(void);
int32_t deviceFlashRead(uint64_t u64Address, uint8_t* pBuf, uint32_t u32Len);
int32_t deviceFlashWrite(uint64_t u64Address, uint8_t* pBuf, uint32_t u32Len);
int32_t deviceWriteBinToFlash(const char* path);
int32_t deviceReadBinFromFlash(const char* path);
void deviceFlashRDLock(void);
void deviceFlashWRLock(void);
void deviceFlashUnLock(void);

// Writes a fatal message and the call-for-help banner to the console.
void fatalToConsole(char* text);

#ifdef __cplusplus
}
#endif
