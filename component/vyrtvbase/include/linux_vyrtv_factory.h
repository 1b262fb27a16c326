#pragma once
// Flat factory functions over the Factory proxy. Results: the reply's status
// word or value, -1 for a failed request or a null pointer. String buffers
// hold VYR_TV_STR_MAX bytes.
#include "vyr_common_type.h"
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/factory_flat.def"
#include "TvProxyRows.h"

// Item functions, one factory item each (rows/factory_items.def):
//   TV_ITEM_WORD(function, (parameters), out, item, param1)
//     word 0 of the item read into *out (a bool: word 0 != 0), stored also
//     when the read fails (0 then); returns the read's result.
//   TV_ITEM_SET(function, (parameters), item, param1, param2)
//   TV_ITEM_STR(function, (parameters), out, item, param1)
//   TV_ITEM_TEXT(function, (parameters), item, param1, text)
#define TV_ITEM_WORD(name, params, out, id, p1) int name params;
#define TV_ITEM_SET(name, params, id, p1, p2) int name params;
#define TV_ITEM_STR(name, params, out, id, p1) int name params;
#define TV_ITEM_TEXT(name, params, id, p1, text) int name params;
#include "rows/factory_items.def"
#undef TV_ITEM_WORD
#undef TV_ITEM_SET
#undef TV_ITEM_STR
#undef TV_ITEM_TEXT

// Records: -1 for a null pointer or a failed request; the record then is
// all zero (for a failed request) or untouched (null).
int linux_tv_Factory_getADCGainOffset(VYR_TV_SRC_E src, CalibrationInfo* pInfo);
int linux_tv_Factory_getColorTemp(VYR_TV_COLORTEMP_E colorTemp, ColorTempData* pData);
int linux_tv_Factory_getNLAPoint(VYR_TV_NLA_E item, NlaInfo* pInfo, VYR_TV_SRC_E src);
int linux_tv_Factory_getOverscan(VyrRect* pRect);
int linux_tv_Factory_getSoundPEQ(SoundPeqData* pData);
// 0 with the text or its fallback; -1 for a null buffer.
int linux_tv_Factory_getEepromDate(char* pStr);
int linux_tv_Factory_getBarCode(char* pStr);
int linux_tv_Factory_upgradeSystem(int mode);
int linux_tv_Factory_setUartData(const char* pData);
int linux_tv_Factory_ExDevInserted(const char* pPath);
// The method's result stored; -1 when it failed.
int linux_tv_factory_getIRWBStatus(VYR_TV_IR_WB_RESULT_ENUM_TYPE* pResult);
int linux_tv_factory_getEDIDType(VYR_TV_EDID_TYPE_E* pType);
int linux_tv_factory_setEDIDType(VYR_TV_EDID_TYPE_E type);
int linux_tv_Factory_setStbOtpBurn(int CaCardKind, const char* str, char* snData);

// Sends the pattern's colour; an unknown type sends nothing and returns 0.
int linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_E type);
// The last pattern accepted, 0 before any; asks the service nothing.
int linux_tv_Factory_getWBWhitePattern();
// At most VYR_TV_ITEM_LIST_MAX entries; *pListSize is the number copied.
int linux_tv_Factory_getCountryList(ECountry* pCountryList, int* pListSize);
int linux_tv_Factory_getFrontendList(EDtvTunerType* pFrontendList, int* pListSize);
// -1 and the table untouched when the service names none.
int linux_tv_Factory_getLineODListTable(BOE_OD_TableInfo* pTable);
// The list holds VYR_TV_MUL_KEY_BUTT entries; *length is the number copied.
int linux_tv_Factory_getBurnKeyType(const char* path, VYR_TV_MUL_KEY_E* pSupportKeyList, S32* length);
int linux_tv_Factory_getAvcGain(double* pValue);
// -1 without a request for NaN, infinity or a whole part outside int32.
int linux_tv_Factory_setAvcGain(double value);
int linux_tv_Factory_getKeySupportStatus(VYR_TV_MUL_KEY_E keyType, bool* pIsKeySupport);
#ifdef __cplusplus
}  // extern "C"
#endif
