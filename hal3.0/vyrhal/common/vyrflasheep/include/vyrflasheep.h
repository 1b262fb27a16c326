#pragma once
// Emulated EEPROM of board and user bytes: addresses 0 to 45,567 in 89 blocks
// of 512 bytes on the flash partition, each block held twice (main and
// backup) with a check value, blocks 0 and 1 also in RAM. Every function
// returns 0 on success and -1 on failure.
#include "vyr_type.h"

#ifdef __cplusplus
extern "C" {
#endif

// Store geometry, shared with the tools and tests that look at the image.
enum {
    VYR_FLASHEEP_BLOCK_SIZE = 512,
    VYR_FLASHEEP_BLOCK_DATA = 508,  // bytes 508..511 hold the check value
    VYR_FLASHEEP_BLOCK_COUNT = 89,
    VYR_FLASHEEP_BACKUP_OFFSET = 0x80000,
    VYR_FLASHEEP_BYTE_END = 45568,   // byte operations: addresses below this
    VYR_FLASHEEP_MULTI_END = 45056,  // multi-byte ranges end at or below this
};

S32 VyrFlashEepOpen(void);
S32 VyrFlashEepClose(void);
S32 VyrFlashEepReadByte(U32 u32Address, U8* pBuf);
S32 VyrFlashEepReadMulti(U32 u32Address, U32 u32Len, U8* pBuf);
S32 VyrFlashEepWriteByte(U32 u32Address, U8 value);
S32 VyrFlashEepWriteMulti(U32 u32Address, U32 u32Len, U8* pBuf);
S32 VyrFlashEepFileToFlash(U8* filePath);
S32 VyrFlashEepFlashToFile(U8* filePath);

#ifdef __cplusplus
}
#endif
