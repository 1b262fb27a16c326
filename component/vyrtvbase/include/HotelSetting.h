#pragma once
// Hotel mode: each function is one factory item (rows/hotel_items.def) or the
// factory's flash-EEPROM operation; nothing is kept here. Results: 0, the
// item command's status, or -1 for a failed request or a null pointer (no
// request then). Getters store 0 or false when the read fails.

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ITEM_WORD(name, params, out, id, p1) int name params;
#define TV_ITEM_SET(name, params, id, p1, p2) int name params;
#include "rows/hotel_items.def"
#undef TV_ITEM_WORD
#undef TV_ITEM_SET

// Words 0 and 1 of the item.
int GetHotelBootChannel(int* pTvmode, int* pChannel);
// Backs the settings up to the file (operation VYR_TV_EEFLASH_BAK).
int BackupHotelData2USB(char* pName);
// Writes the whole image back from the file (operation VYR_TV_EEFLASH_ALL).
int RestoreHotelData2EEP(char* pName);
#ifdef __cplusplus
}  // extern "C"
#endif
