#pragma once
// Flat system functions over the SystemSetting proxy, with the language,
// market-mode, screen-on and debug-mode items. Results: the reply's status
// word or value, -1 for a failed request or a null pointer.
#include "vyr_common_type.h"
#include "vyr_tv_common.h"
#include "vyr_type.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/systemsetting_flat.def"
#include "TvProxyRows.h"

// True when the command failed.
bool linux_tv_SystemSetting_setAIScreenStandby(int mode);
int linux_tv_SystemSetting_reportKeyEvent(VYR_TV_LINUX_KEYCODE_E iKeyValue, VYR_TV_KPC_EV_KEY_E iStatus);
// The list holds VYR_TV_LIST_MAX entries; an empty list stores 0 and gives -1.
int linux_tv_SystemSetting_getSupportedTvResolution(int* pModeList, int* pListSize);

// Word 0 of the language item, 0 when the request fails.
EVyrLangType linux_tv_SystemSetting_getLanguage();
int linux_tv_SystemSetting_setLanguage(EVyrLangType lan);
// pVersion holds VYR_TV_STR_MAX bytes.
int linux_tv_SystemSetting_getMiddlewareVersion(char* pVersion);
// The lists hold VYR_TV_ITEM_LIST_MAX entries; *pListSize is the number copied.
int linux_tv_SystemSetting_getLanguageList(EVyrLangType* pCountryList, int* pListSize);
int linux_tv_SystemSetting_getTvserverInitFinish(bool* pFinish);
int linux_tv_SystemSetting_setMarketModeEnable(bool enable);
int linux_tv_SystemSetting_getMarketModeEnable(bool* pEnable);
int linux_tv_SystemSetting_setSingleCallBack(int event, bool isRegigster);
int linux_tv_SystemSetting_setScreenOn(bool onOff);
int linux_tv_SystemSetting_getScreenOn(bool* pOnOff);
int linux_tv_SystemSetting_getSubtitleLanList(ECountry country, EVyrLangType* pLanList, int* pListSize);
int linux_tv_SystemSetting_getSocPlatformInfo(SOC_TV_PLATFORM_TYPE_E* pPlatform);
int linux_tv_SystemSetting_getAtvScanRange(U32* pMinFre, U32* pMaxFre);
int linux_tv_SystemSetting_setSoftwareDebugMode(U32 mode);
int linux_tv_SystemSetting_getSoftwareDebugMode(U32* pMode);
int linux_tv_SystemSetting_SetBootVideoStatus(VYR_TV_PLAY_STATUS status);
int linux_tv_SystemSetting_SetAPPInitStatus(VYR_BOOL status);
int linux_tv_SystemSetting_SetVsyncStatus(VYR_BOOL status);

#ifdef __cplusplus
}  // extern "C"
#endif
