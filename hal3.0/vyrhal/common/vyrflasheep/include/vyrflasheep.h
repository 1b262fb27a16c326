#pragma once
// Emulated EEPROM of board and user bytes: addresses 0 to 45,567 in 89 blocks
// of 512 bytes on the flash partition, each block held twice (main and
// backup) with a check value, blocks 0 and 1 also in RAM. Every function
// returns 0 on success and -1 on failure.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Store geometry, shared with the tools and tests that look at the image.
enum {
    VYR_FLASHEEP_BLOCK_SIZE = 512,
    VYR_FLASHEEP_BLOCK_DATA = 508,       // bytes 508..511 hold the check value
    VYR_FLASHEEP_BLOCK_COUNT = 89,
    VYR_FLASHEEP_BACKUP_OFFSET = 0x80000,
    VYR_FLASHEEP_BYTE_END = 45568,       // byte operations: addresses below this
    VYR_FLASHEEP_MULTI_END = 45056,      // multi-byte ranges end at or below this
};

int32_t VyrFlashEepOpen(void);
int32_t VyrFlashEepClose(void);
int32_t VyrFlashEepReadByte(uint32_t u32Address, uint8_t* pBuf);
int32_t VyrFlashEepReadMulti(uint32_t u32Address, uint32_t u32Len, uint8_t* pBuf);
int32_t VyrFlashEepWriteByte(uint32_t u32Address, uint8_t value);
int32_t VyrFlashEepWriteMulti(uint32_t u32Address, uint32_t u32Len, uint8_t* pBuf);
int32_t VyrFlashEepFileToFlash(uint8_t* filePath);
int32_t VyrFlashEepFlashToFile(uint8_t* filePath);

#ifdef __cplusplus
}
#endif
