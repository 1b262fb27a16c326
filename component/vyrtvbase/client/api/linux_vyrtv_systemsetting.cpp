#define LOG_TAG "TVBASEMW@linuxSystemSetting"

#include "linux_vyrtv_systemsetting.h"

#include <cstdio>
#include <vector>

#include <log/log.h>

#include "SystemSetting.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

using android::SystemSetting;
using android::TvItem;

#define TV_ROWS_FILE "rows/systemsetting_flat.def"
#define TV_FLAT_TARGET SystemSetting::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

namespace {
int itemRead(VYR_TV_CMDID_E id, int param1, TvItem* item) {
    return linux_tv_SystemSetting_getSystemItemValue(id, param1, 0, item->w);
}

int itemWrite(VYR_TV_CMDID_E id, int param1, int param2 = 0) {
    return linux_tv_SystemSetting_setSystemItemValue(id, param1, param2, 0, 0);
}

}  // namespace

bool linux_tv_SystemSetting_setAIScreenStandby(int mode) {
    return SystemSetting::instance()->setAIScreenStandby(mode) != 0;
}

int linux_tv_SystemSetting_reportKeyEvent(VYR_TV_LINUX_KEYCODE_E iKeyValue, VYR_TV_KPC_EV_KEY_E iStatus) {
    ALOGI("linnuxapi linux_tv_SystemSetting_reportKeyEvent iKeyValue = %d,iStatus = %d", iKeyValue, iStatus);
    return SystemSetting::instance()->reportKeyEvent(iKeyValue, iStatus);
}

int linux_tv_SystemSetting_getSupportedTvResolution(int* pModeList, int* pListSize) {
    if (pModeList == nullptr || pListSize == nullptr) {
        return -1;
    }
    std::vector<int> list = SystemSetting::instance()->getSupportedTvResolution();
    if (list.empty()) {
        *pListSize = 0;
        return -1;
    }
    *pListSize = android::tvCopyList(list, pModeList, VYR_TV_LIST_MAX);
    return 0;
}

EVyrLangType linux_tv_SystemSetting_getLanguage() {
    TvItem item;
    if (itemRead(CMDID_SYSTEM_GET_MENU_LANGUAGE, 0, &item) == -1) {
        std::printf("linux_tv_SystemSetting_getSystemItemValue fail\n");
    }
    return static_cast<EVyrLangType>(item.w[0]);
}

int linux_tv_SystemSetting_setLanguage(EVyrLangType lan) {
    return itemWrite(CMDID_SYSTEM_SET_MENU_LANGUAGE, lan);
}

int linux_tv_SystemSetting_getMiddlewareVersion(char* pVersion) {
    return linux_tv_SystemSetting_getSystemItemStrValue(CMDID_SYSTEM_GET_MODULAR_VERSION, 0, 0, pVersion);
}

int linux_tv_SystemSetting_getLanguageList(EVyrLangType* pCountryList, int* pListSize) {
    return android::tvItemList(linux_tv_SystemSetting_getSystemItemValue, CMDID_SYSTEM_GET_LANGUAGE_LIST, 0,
                               pCountryList, pListSize, VYR_TV_ITEM_LIST_MAX);
}

int linux_tv_SystemSetting_getTvserverInitFinish(bool* pFinish) {
    return android::tvItemWord(linux_tv_SystemSetting_getSystemItemValue,
                               CMDID_SYSTEM_GET_TVSERVER_INIT_FINISH, 0, pFinish);
}

int linux_tv_SystemSetting_setMarketModeEnable(bool enable) {
    return itemWrite(CMDID_SYSTEM_SET_MARKET_ENABLE, enable);
}

int linux_tv_SystemSetting_getMarketModeEnable(bool* pEnable) {
    return android::tvItemWord(linux_tv_SystemSetting_getSystemItemValue, CMDID_SYSTEM_GET_MARKET_ENABLE, 0,
                               pEnable);
}

int linux_tv_SystemSetting_setSingleCallBack(int event, bool isRegigster) {
    return itemWrite(CMDID_SYSTEM_SET_CALLBACK_EVNET, event, isRegigster);
}

int linux_tv_SystemSetting_setScreenOn(bool onOff) {
    return itemWrite(CMDID_SYSTEM_SET_SCREEN_ON, onOff);
}

int linux_tv_SystemSetting_getScreenOn(bool* pOnOff) {
    return android::tvItemWord(linux_tv_SystemSetting_getSystemItemValue, CMDID_SYSTEM_GET_SCREEN_ON, 0,
                               pOnOff);
}

int linux_tv_SystemSetting_getSubtitleLanList(ECountry country, EVyrLangType* pLanList, int* pListSize) {
    int rc = android::tvItemList(linux_tv_SystemSetting_getSystemItemValue,
                                 CMDID_SYSTEM_GET_SUBTITLE_AND_AUDIO_LANGUAGE, country, pLanList, pListSize,
                                 VYR_TV_ITEM_LIST_MAX);
    if (pLanList != nullptr && pListSize != nullptr) {
        for (int i = 0; i < *pListSize; ++i) {
            ALOGI("linux_tv_SystemSetting_getSubtitleLanList pLanList[%d] = %d", i, pLanList[i]);
        }
    }
    return rc;
}

int linux_tv_SystemSetting_getSocPlatformInfo(SOC_TV_PLATFORM_TYPE_E* pPlatform) {
    return android::tvItemWord(linux_tv_SystemSetting_getSystemItemValue, CMDID_SYSTEM_GET_SOC_PLATFORM, 0,
                               pPlatform);
}

int linux_tv_SystemSetting_getAtvScanRange(U32* pMinFre, U32* pMaxFre) {
    if (pMinFre == nullptr || pMaxFre == nullptr) {
        return -1;
    }
    TvItem item;
    int rc = itemRead(CMDID_SYSTEM_GET_ATV_SCAN_RANGE, 0, &item);
    *pMinFre = static_cast<U32>(item.w[0]);
    *pMaxFre = static_cast<U32>(item.w[1]);
    return rc;
}

int linux_tv_SystemSetting_setSoftwareDebugMode(U32 mode) {
    return itemWrite(CMDID_SYSTEM_SET_SOFTWARE_DEBUG_MODE, static_cast<int>(mode));
}

int linux_tv_SystemSetting_getSoftwareDebugMode(U32* pMode) {
    return android::tvItemWord(linux_tv_SystemSetting_getSystemItemValue,
                               CMDID_SYSTEM_GET_SOFTWARE_DEBUG_MODE, 0, pMode);
}

int linux_tv_SystemSetting_SetBootVideoStatus(VYR_TV_PLAY_STATUS status) {
    return itemWrite(CMDID_SYSTEM_SET_BOOTVIDEO_STATUS, status);
}

int linux_tv_SystemSetting_SetAPPInitStatus(VYR_BOOL status) {
    return itemWrite(CMDID_SYSTEM_SET_APPINIT_STATUS, static_cast<int>(status));
}

int linux_tv_SystemSetting_SetVsyncStatus(VYR_BOOL status) {
    return itemWrite(CMDID_SYSTEM_SET_VSYNC_STATUS, static_cast<int>(status));
}
