#define LOG_TAG "TVBASEMW@linuxFactory"

#include "linux_vyrtv_factory.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <log/log.h>

#include "Factory.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

using android::Factory;

#define TV_ROWS_FILE "rows/factory_flat.def"
#define TV_FLAT_TARGET Factory::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

#define TV_ITEMS_FILE "rows/factory_items.def"
#include "TvItemDefine.h"

namespace {

// The last white-balance pattern accepted; callers may race.
std::atomic<int> testPatternIndex{0};

struct PatternColour {
    int onoff, red, green, blue;
};

// Grey levels are percentages of 255 with the fraction dropped.
const PatternColour kPatterns[VYR_TV_PATTERN_TYPE_BUTT] = {
    {0, 0, 0, 0},       {1, 51, 51, 51},    {1, 63, 63, 63},    {1, 127, 127, 127}, {1, 153, 153, 153},
    {1, 178, 178, 178}, {1, 204, 204, 204}, {1, 230, 230, 230}, {1, 255, 255, 255}, {1, 255, 0, 0},
    {1, 0, 255, 0},     {1, 0, 0, 255},     {1, 0, 0, 0},
};

// A record getter of the flat layer: the record whole, -1 when it failed.
template <typename R, typename Get>
int copyRecord(R* out, Get get) {
    if (out == nullptr) {
        return -1;
    }
    int rc = 0;
    *out = get(&rc);
    return rc;
}

// A stored method result: -1 when the method failed.
template <typename T>
int storeResult(T* out, int rc) {
    *out = static_cast<T>(rc);
    return rc == -1 ? -1 : 0;
}

}  // namespace

int linux_tv_Factory_getADCGainOffset(VYR_TV_SRC_E src, CalibrationInfo* pInfo) {
    return copyRecord(pInfo, [&](int* rc) { return Factory::instance()->getADCGainOffset(src, rc); });
}

int linux_tv_Factory_getColorTemp(VYR_TV_COLORTEMP_E colorTemp, ColorTempData* pData) {
    return copyRecord(pData, [&](int* rc) { return Factory::instance()->getColorTemp(colorTemp, rc); });
}

int linux_tv_Factory_getNLAPoint(VYR_TV_NLA_E item, NlaInfo* pInfo, VYR_TV_SRC_E src) {
    return copyRecord(pInfo, [&](int* rc) { return Factory::instance()->getNLAPoint(item, src, rc); });
}

int linux_tv_Factory_getOverscan(VyrRect* pRect) {
    return copyRecord(pRect, [](int* rc) { return Factory::instance()->getOverscan(rc); });
}

int linux_tv_Factory_getSoundPEQ(SoundPeqData* pData) {
    return copyRecord(pData, [](int* rc) { return Factory::instance()->getSoundPEQ(rc); });
}

int linux_tv_Factory_getEepromDate(char* pStr) {
    if (pStr == nullptr) {
        return -1;
    }
    Factory::instance()->getEepromDate(pStr);
    return 0;
}

int linux_tv_Factory_getBarCode(char* pStr) {
    if (pStr == nullptr) {
        return -1;
    }
    Factory::instance()->getBarCode(pStr);
    return 0;
}

int linux_tv_Factory_upgradeSystem(int mode) {
    ALOGE("upgradeSystem mode = %d", mode);
    return Factory::instance()->upgradeSystem(mode);
}

int linux_tv_Factory_setUartData(const char* pData) {
    std::printf("setUartData\n");
    return Factory::instance()->setUartData(pData);
}

int linux_tv_Factory_ExDevInserted(const char* pPath) {
    std::printf("%s enter\n", __func__);
    return Factory::instance()->exDevInserted(pPath);
}

int linux_tv_factory_getIRWBStatus(VYR_TV_IR_WB_RESULT_ENUM_TYPE* pResult) {
    if (pResult == nullptr) {
        return -1;
    }
    return storeResult(pResult, Factory::instance()->getIRWBStatus());
}

int linux_tv_factory_getEDIDType(VYR_TV_EDID_TYPE_E* pType) {
    if (pType == nullptr) {
        return -1;
    }
    int type = Factory::instance()->getEDIDType();
    std::printf("linux_tv_factory_getEDIDType = %d\n", type);
    return storeResult(pType, type);
}

int linux_tv_factory_setEDIDType(VYR_TV_EDID_TYPE_E type) {
    std::printf("linux_tv_factory_setEDIDType type = %d\n", type);
    return Factory::instance()->setEDIDType(type);
}

int linux_tv_Factory_setStbOtpBurn(int CaCardKind, const char* str, char* snData) {
    if (str == nullptr || snData == nullptr) {
        return -1;
    }
    return Factory::instance()->setStbOtpBurn(CaCardKind, str, snData);
}

int linux_tv_Factory_setWBWhitePattern(VYR_TV_PATTERN_TYPE_E type) {
    if (type < VYR_TV_PATTERN_TYPE_OFF || type >= VYR_TV_PATTERN_TYPE_BUTT) {
        std::printf("unhandled cmd type = %d\n", type);
        return 0;
    }
    const PatternColour& c = kPatterns[type];
    int rc = linux_tv_Factory_setWhiteBalanceColor(c.onoff != 0, c.red, c.green, c.blue);
    testPatternIndex = type;
    return rc;
}

int linux_tv_Factory_getWBWhitePattern() {
    return testPatternIndex;
}

int linux_tv_Factory_getCountryList(ECountry* pCountryList, int* pListSize) {
    return android::tvItemList(linux_tv_Factory_getFactoryItemValue, CMDID_FACTORY_GET_COUNTRY_LIST, 0,
                               pCountryList, pListSize, VYR_TV_ITEM_LIST_MAX);
}

int linux_tv_Factory_getFrontendList(EDtvTunerType* pFrontendList, int* pListSize) {
    return android::tvItemList(linux_tv_Factory_getFactoryItemValue, CMDID_FACTORY_GET_FRONTEND_LIST, 0,
                               pFrontendList, pListSize, VYR_TV_ITEM_LIST_MAX);
}

int linux_tv_Factory_getLineODListTable(BOE_OD_TableInfo* pTable) {
    if (pTable == nullptr) {
        return -1;
    }
    std::vector<std::string> names = Factory::instance()->getLineODListTable();
    if (names.empty()) {
        return -1;
    }
    std::memset(pTable, 0, sizeof *pTable);
    const size_t rows = sizeof pTable->ODTableStr / sizeof pTable->ODTableStr[0];
    const size_t width = sizeof pTable->ODTableStr[0];
    for (size_t i = 0; i < names.size() && i < rows; ++i) {
        // A name that fills its row has no terminator.
        std::memcpy(pTable->ODTableStr[i], names[i].data(), std::min(names[i].size(), width));
    }
    return 0;
}

int linux_tv_Factory_getBurnKeyType(const char* path, VYR_TV_MUL_KEY_E* pSupportKeyList, S32* length) {
    if (path == nullptr || pSupportKeyList == nullptr || length == nullptr) {
        std::printf("get tv BurnKeyType fail,path is null,return -1\n");
        return -1;
    }
    std::vector<int> keys = Factory::instance()->getBurnKeyType(path);
    if (keys.empty()) {
        *length = 0;
        return -1;
    }
    *length = android::tvCopyList(keys, pSupportKeyList, VYR_TV_MUL_KEY_BUTT);
    return 0;
}

int linux_tv_Factory_getAvcGain(double* pValue) {
    if (pValue == nullptr) {
        return -1;
    }
    android::TvItem item;
    int rc = linux_tv_Factory_getFactoryItemValue(CMDID_FACTORY_GET_AVC_GAIN, 0, 0, item.w);
    *pValue = static_cast<double>(item.w[0]) + static_cast<double>(item.w[1]) / 1000.0;
    return rc;
}

int linux_tv_Factory_setAvcGain(double value) {
    // Outside int32 the conversion below is undefined.
    if (!std::isfinite(value) || std::trunc(value) < static_cast<double>(INT32_MIN) ||
        std::trunc(value) > static_cast<double>(INT32_MAX)) {
        return -1;
    }
    int whole = static_cast<int>(value);
    int milli = static_cast<int>((value - whole) * 1000.0);
    return linux_tv_Factory_setFactoryItemValue(CMDID_FACTORY_SET_AVC_GAIN, whole, milli, 0, 0);
}

int linux_tv_Factory_getKeySupportStatus(VYR_TV_MUL_KEY_E keyType, bool* pIsKeySupport) {
    std::printf("getKeySupportStatus keyType = %d\n", keyType);
    if (pIsKeySupport == nullptr) {
        std::printf("getKeySupportStatus param is null\n");
        return -1;
    }
    return android::tvItemWord(linux_tv_Factory_getFactoryItemValue, CMDID_FACTORY_GET_KEY_IS_SUPPORT,
                               keyType, pIsKeySupport);
}
