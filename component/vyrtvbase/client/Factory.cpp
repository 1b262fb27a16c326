// The class logs without a tag.
#include "Factory.h"

#include <cstdio>
#include <cstring>

#include <log/log.h>
#include <utils/String16.h>

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

namespace {

TVBaseClient& client() {
    return TVBaseClient::self();
}

// A record of int32 fields from the reply in declaration order; all zero
// when the request failed.
template <typename R>
R readRecord(int rc, const Parcel& result, int* ret) {
    if (ret != nullptr) {
        *ret = rc == 0 ? 0 : -1;
    }
    static_assert(sizeof(R) % sizeof(int32_t) == 0, "a record of words");
    R record;
    std::memset(&record, 0, sizeof record);
    if (rc == 0) {
        int32_t words[sizeof(R) / sizeof(int32_t)];
        tvReadWords(result, words, sizeof(R) / sizeof(int32_t));
        std::memcpy(&record, words, sizeof record);
    }
    return record;
}

// The leading word, then the record's fields.
template <typename R>
int sendRecord(int cmd, const int* lead, const R& record) {
    int32_t words[sizeof(R) / sizeof(int32_t)];
    std::memcpy(words, &record, sizeof words);
    Parcel arg;
    if (lead != nullptr) {
        arg.writeInt32(*lead);
    }
    for (int32_t w : words) {
        arg.writeInt32(w);
    }
    return client().exeCmdSet(cmd, arg);
}

// How one string getter answers when the service gives no string.
struct TextRule {
    const char* name;
    const char* fallback;  // nullptr: -1, the buffer untouched
    const char* errorLine;
    const char* nullLine;
};

// Steps after the request: the reply's string, else the rule's answer.
int finishText(const TextRule& rule, int rc, const Parcel& result, char* pStr) {
    if (rc == 0 && tvReadString(result, pStr)) {
        return 0;
    }
    const char* line = rc == 0 ? rule.nullLine : rule.errorLine;
    if (line != nullptr) {
        ALOGE("%s", line);
    }
    if (rule.fallback == nullptr) {
        return -1;
    }
    std::snprintf(pStr, VYR_TV_STR_MAX, "%s", rule.fallback);
    return 0;
}

// A string getter without arguments: the null check, Get(;P), the rule.
int getText(int cmd, const TextRule& rule, char* pStr) {
    if (pStr == nullptr) {
        ALOGE("%s buf is null", rule.name);
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(cmd, result);
    return finishText(rule, rc, result, pStr);
}

// Words of a header, then length words of data.
int sendBlock(int cmd, std::initializer_list<int> head, const int* pData, int length) {
    if (length < 0 || (length > 0 && pData == nullptr)) {
        return -1;
    }
    Parcel arg;
    for (int w : head) {
        arg.writeInt32(w);
    }
    for (int i = 0; i < length; ++i) {
        arg.writeInt32(pData[i]);
    }
    return client().exeCmdSet(cmd, arg);
}

// n words on success; untouched on failure.
int readFixed(int rc, const Parcel& result, int* pData, size_t n) {
    if (rc != 0) {
        return -1;
    }
    tvReadWords(result, pData, n);
    return 0;
}

int readCounted(int cmd, int* data, int* count) {
    if (data == nullptr || count == nullptr) {
        ALOGE("soundCurveCtlData or volumeNum is null");
        return -1;
    }
    Parcel result;
    if (client().exeCmdGet(cmd, result) != 0) {
        return -1;
    }
    int32_t n = result.readInt32();
    size_t held = result.dataAvail() / sizeof(int32_t);
    size_t take = n > 0 ? static_cast<size_t>(n) : 0;
    if (take > VYR_TV_LIST_MAX) {
        take = VYR_TV_LIST_MAX;
    }
    if (take > held) {
        take = held;
    }
    tvReadWords(result, data, take);
    *count = static_cast<int>(take);
    return 0;
}

}  // namespace

Factory* Factory::instance() {
    static Factory instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/factory_methods.def"
#define TV_ROWS_CLASS Factory
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int Factory::setADCGainOffset(int srcId, CalibrationInfo info) {
    return sendRecord(CMD_FACTORY_SETADCGAINOFFSET, &srcId, info);
}

CalibrationInfo Factory::getADCGainOffset(int srcId, int* ret) {
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETADCGAINOFFSET, srcId, result);
    return readRecord<CalibrationInfo>(rc, result, ret);
}

int Factory::setColorTemp(int level, ColorTempData data) {
    return sendRecord(CMD_FACTORY_SETCOLORTEMP, &level, data);
}

ColorTempData Factory::getColorTemp(int colorTempLevel, int* ret) {
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETCOLORTEMP, colorTempLevel, result);
    return readRecord<ColorTempData>(rc, result, ret);
}

int Factory::setNLAPoint(int item, NlaInfo info) {
    return sendRecord(CMD_FACTORY_SETNLAPOINT, &item, info);
}

NlaInfo Factory::getNLAPoint(int item, VYR_TV_SRC_E srcId, int* ret) {
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETNLAPOINT, item, srcId, result);
    return readRecord<NlaInfo>(rc, result, ret);
}

int Factory::setOverscan(VyrRect rect) {
    return sendRecord(CMD_FACTORY_SETOVERSCAN, nullptr, rect);
}

VyrRect Factory::getOverscan(int* ret) {
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETOVERSCAN, result);
    return readRecord<VyrRect>(rc, result, ret);
}

int Factory::setSoundPEQ(SoundPeqData data) {
    return sendRecord(CMD_FACTORY_SETSOUNDPEQ, nullptr, data);
}

SoundPeqData Factory::getSoundPEQ(int* ret) {
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETSOUNDPEQ, result);
    return readRecord<SoundPeqData>(rc, result, ret);
}

int Factory::getEepromDate(char* pStr) {
    return getText(CMD_FACTORY_GETEEPROMDATE,
                   {"getEepromDate", "date error", "getEepromDate,return error,return data error",
                    "getEepromDate,return buf is null,return data error"},
                   pStr);
}

int Factory::getBarCode(char* pStr) {
    return getText(CMD_FACTORY_GETBARCODE, {"getBarCode", "error barcode", nullptr, nullptr}, pStr);
}

int Factory::getPanelID(char* pStr) {
    return getText(CMD_FACTORY_GETPANELID, {"getPanelID", "error panelId", nullptr, nullptr}, pStr);
}

int Factory::getMacAddress(char* pStr) {
    return getText(CMD_FACTORY_GETMACADDRESS, {"getMacAddress", "error mac", nullptr, nullptr}, pStr);
}

int Factory::getPlatform(char* pStr) {
    return getText(CMD_FACTORY_GETPLATFORM,
                   {"getPlatform", "default", "getPlatform return error,use default",
                    "getPlatform return null,use default"},
                   pStr);
}

int Factory::getEmmcID(char* pStr) {
    return getText(CMD_FACTORY_GET_EMMC_ID, {"getEmmcID", "error_emmc_id", nullptr, nullptr}, pStr);
}

int Factory::getSocChipID(char* pStr) {
    return getText(CMD_FACTORY_GET_SOC_CHIP_ID, {"getSocChipID", "error_chip_id", nullptr, nullptr}, pStr);
}

int Factory::getInnerTconVersion(char* pStr) {
    return getText(CMD_FACTORY_GET_INNER_TCON_VERSION,
                   {"getInnerTconVersion", "error_inner_tcon_ver", nullptr, nullptr}, pStr);
}

int Factory::getExternalMemcVersion(char* pStr) {
    return getText(CMD_FACTORY_GET_EXTERNAL_MEMC_VERSION,
                   {"getExternalMemcVersion", "error_external_memc_ver", nullptr, nullptr}, pStr);
}

int Factory::getPanelPQVersion(char* pStr) {
    return getText(CMD_FACTORY_GET_PANEL_PQ_VERSION,
                   {"getPanelPQVersion", "error_panel_pq_ver", nullptr, nullptr}, pStr);
}

int Factory::getPanelDataVersion(char* pStr) {
    return getText(CMD_FACTORY_GET_PANEL_DATA_VERSION,
                   {"getPanelDataVersion", "error_external_panel_ver", nullptr, nullptr}, pStr);
}

int Factory::getInternetTime(char* pStr) {
    int rc = getText(CMD_FACTORY_GETINTERNETTIME, {"getInternetTime", "19700101", nullptr, nullptr}, pStr);
    if (rc == 0) {
        ALOGE("getInternetTime %s", pStr);
    }
    return rc;
}

int Factory::getLaserFWVersion(int type, char* pStr) {
    if (pStr == nullptr) {
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACOTRY_GET_LASER_FW_VERSION, type, result);
    return finishText({"getLaserFWVersion", "error", nullptr, nullptr}, rc, result, pStr);
}

int Factory::getAutoColorTempDebugInfo(char* pStr, int colorTempIndex) {
    if (pStr == nullptr) {
        ALOGE("getAutoColorTempDebugInfo buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETCOLORTEMPDEBUGINFO, colorTempIndex, result);
    return finishText({"getAutoColorTempDebugInfo", nullptr, "getAutoColorTempDebugInfo return error",
                       "getAutoColorTempDebugInfo return null"},
                      rc, result, pStr);
}

int Factory::getDtvSn(int cmdId, char* pStr) {
    if (pStr == nullptr) {
        ALOGE("getDtvSn snData buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETDTVSN, cmdId, result);
    return finishText({"getDtvSn", nullptr, nullptr, nullptr}, rc, result, pStr);
}

int Factory::getNTPQPlatFormVer(char* pStr) {
    if (pStr == nullptr) {
        ALOGE("getNTPQPlatFormVer Data buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GET_NTPQPLATFORMVER, result);
    return finishText({"getNTPQPlatFormVer", nullptr, nullptr, nullptr}, rc, result, pStr);
}

int Factory::getEP9169PlatFormVer(char* pStr) {
    return getText(CMD_FACTORY_GET_EP9169FORMVER, {"getEP9169PlatFormVer", nullptr, nullptr, nullptr}, pStr);
}

int Factory::getFactoryItemStrValue(int cmdID, int param1, int param2, char* pStr) {
    if (pStr == nullptr) {
        ALOGE("getFactoryItemStrValue buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACOTRY_COMMON_GET_ITEM_STRVALUE, cmdID, param1, param2, result);
    return finishText(
        {"getFactoryItemStrValue", nullptr, "getFactoryItemStrValue error", "getFactoryItemStrValue error"},
        rc, result, pStr);
}

int Factory::getPQBinVersion(char* pStr) {
    Parcel result;
    if (client().exeCmdGet(CMD_FACOTRY_COMMON_GET_PQ_BINVERSION, result) != 0) {
        return -1;
    }
    const char* text = result.readCString();
    std::fprintf(stderr, "pStr=%s\n", text != nullptr ? text : "(null)");
    if (text == nullptr || pStr == nullptr) {
        std::fprintf(stderr, "%s error\n", "getPQBinVersion");
        return -1;
    }
    std::snprintf(pStr, VYR_TV_STR_MAX, "%s", text);
    return 0;
}

int Factory::setMacAddress(int* pData, int length) {
    return sendBlock(CMD_FACTORY_SETMACADDRESS, {length}, pData, length);
}

int Factory::setNetPortDataTransmission(int type, int* pData, int length, int checksum, int xorchecksum) {
    return sendBlock(CMD_FACTORY_NETPORTDATATRAN, {type, length, checksum, xorchecksum}, pData, length);
}

int Factory::setKeyData(int type, int* pData, int length, int checksum, int xorchecksum) {
    return sendBlock(CMD_FACTORY_SETKEYDATA, {type, length, checksum, xorchecksum}, pData, length);
}

int Factory::setSoundCurve(double* pData, int length) {
    if (pData == nullptr) {
        ALOGE("setSoundCurve info is NULL");
        return -1;
    }
    if (length < 0) {
        return -1;
    }
    Parcel arg;
    arg.writeInt32(length);
    for (int i = 0; i < length; ++i) {
        arg.writeDouble(pData[i]);
    }
    return client().exeCmdSet(CMD_FACTORY_SETSOUNDCURVE, arg);
}

int Factory::getSoundCurve(double* pData, int length) {
    if (pData == nullptr) {
        ALOGE("getSoundCurve pData is NULL");
        return -1;
    }
    if (length < 0) {
        return -1;
    }
    Parcel result;
    if (client().exeCmdGet(CMD_FACTORY_GETSOUNDCURVE, length, result) != 0) {
        return -1;
    }
    for (int i = 0; i < length; ++i) {
        pData[i] = result.readDouble();
    }
    return 0;
}

int Factory::getNetPortDataTransmission(int type, int* pData, int length) {
    if (pData == nullptr || length < 0) {
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GET_NETPORTDATATRAN, type, length, result);
    return readFixed(rc, result, pData, static_cast<size_t>(length));
}

int Factory::getUDiskNum(int* pData) {
    if (pData == nullptr) {
        ALOGE("getUDiskNum input buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GET_USBKINDNUM, result);
    return readFixed(rc, result, pData, VYR_TV_ITEM_WORDS);
}

int Factory::getPlatFormSupportUsbNum(int* pData) {
    if (pData == nullptr) {
        ALOGE("getPlatFormSupportUsbNum input buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GET_SUPPORTUSBNUM, result);
    return readFixed(rc, result, pData, VYR_TV_ITEM_WORDS);
}

int Factory::getLaserItemValue(int cmdID, int param, int* pData) {
    if (pData == nullptr) {
        ALOGE("getLaserItemValue input buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACOTRY_GET_LASER_ITEM_VALUE, cmdID, param, result);
    return readFixed(rc, result, pData, VYR_TV_ITEM_WORDS);
}

int Factory::getFactoryItemValue(int cmdID, int param1, int param2, int* pData) {
    if (pData == nullptr) {
        ALOGE("getFactoryItemValue pData buf is null");
        return -1;
    }
    return tvReadItem(CMD_FACOTRY_COMMON_GET_ITEM_VALUE, cmdID, param1, param2, pData);
}

int Factory::getBurnKeyStatus(int* pData) {
    if (pData == nullptr) {
        ALOGE("getBurnKeyStatus input buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETBURNKEYSTATUS, result);
    if (rc != 0) {
        ALOGE("getBurnKeyStatus error");
    }
    return readFixed(rc, result, pData, 32);
}

int Factory::getSystemupTime(int* pData) {
    if (pData == nullptr) {
        ALOGE("getSystemupTime input buf is null");
        return -1;
    }
    Parcel result;
    int rc = client().exeCmdGet(CMD_FACTORY_GETSYSUPTIME, result);
    if (rc != 0) {
        ALOGE("getSystemupTime timeData  error");
    }
    return readFixed(rc, result, pData, 2);
}

int Factory::getSoundCurveCtlData(int* soundCurveCtlData, int* volumeNum) {
    return readCounted(CMD_FACTORY_GET_CTL_VOLUME, soundCurveCtlData, volumeNum);
}

int Factory::getHeadPhoneSoundCurveCtlData(int* soundCurveCtlData, int* volumeNum) {
    return readCounted(CMD_FACTORY_GET_CTL_HEADPHONE_VOLUME, soundCurveCtlData, volumeNum);
}

std::vector<std::string> Factory::getLineODListTable() {
    Parcel result;
    if (client().exeCmdGet(CMD_FACTORY_GETLINEODLIST, result) != 0) {
        return {};
    }
    return tvReadStrings(result);
}

std::vector<int> Factory::getBurnKeyType(const char* path) {
    if (path == nullptr) {
        ALOGE("getBurnKeyType path is null");
        return {};
    }
    Parcel arg, result;
    arg.writeCString(path);
    if (client().exeCmdSet(CMD_FACTORY_GET_SUPPORT_BURN_KEY_TYPE, arg, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

int Factory::setStbOtpBurn(int CaCardKind, const char* str, char* snData) {
    if (str == nullptr || snData == nullptr) {
        ALOGE("setStbOtpBurn input buf is null");
        return -1;
    }
    Parcel arg, result;
    arg.writeInt32(CaCardKind);
    arg.writeCString(str);
    if (client().exeCmdSet(CMD_FACTORY_SETSTBOTPBURN, arg, result) != 0) {
        ALOGE("setStbOtpBurn request failed");
        return -1;
    }
    if (!tvReadString(result, snData)) {
        ALOGE("setStbOtpBurn reply holds no serial number");
        return -1;
    }
    // The serial number itself stays out of the log.
    ALOGE("[%d] setStbOtpBurn serial number received", __LINE__);
    return 0;
}

int Factory::exDevInserted(const char* pData) {
    if (pData == nullptr) {
        ALOGE("exDevInserted pData is null");
        return -1;
    }
    Parcel arg, result;
    arg.writeCString(pData);
    if (client().exeCmdSet(CMD_FACTORY_EXTERNAL_DEV_INSERT, arg, result) != 0) {
        return -1;
    }
    return result.readInt32();
}

int Factory::startRecorderTsStream(const char* usbPath) {
    if (usbPath == nullptr) {
        return -1;
    }
    ALOGE("DtvChannel startRecorderTsStream usbPath = %s", usbPath);
    Parcel arg;
    arg.writeCString(usbPath);
    return client().exeCmdSet(CMD_FACTORY_STARTRECORDERTS, arg);
}

int Factory::setUartData(const char* pData) {
    if (pData == nullptr) {
        ALOGE("setUartData pData is null");
        return -1;
    }
    Parcel arg;
    arg.writeString16(String16(pData));
    return client().exeCmdSet(CMD_EXTRA_SETUARTDATA, arg);
}

int Factory::pqIoCtl(VYR_TV_PQ_IOCTL_CMD_E cmdID, void* /*pParm*/) {
    if (client().exeCmdSet(CMD_FACOTRY_COMMON_COPY_SOURCE_COLOR_LUT, static_cast<int>(cmdID)) == 0) {
        return 0;
    }
    std::fprintf(stderr, "pqIoCtl error\n");
    return -1;
}

int Factory::updataNLAToSource() {
    std::fprintf(stderr, "updataNLAToSource\n");
    return client().exeCmdSet(CMD_FACTORY_UPATANLATOSURCEO);
}

int Factory::pqSetGammaValue(int value) {
    std::fprintf(stderr, "pqSetGammaValue\n");
    return client().exeCmdSet(CMD_FACTORY_SET_PQ_GAMMA_VALUE, value);
}

bool Factory::setLineODIndex(int tmpIndex) {
    return client().exeCmdSet(CMD_FACTORY_SETLINEODINDEX, tmpIndex) != 0;
}

int Factory::get455Version(char* pdata) {
    return getFactoryItemStrValue(CMDID_FACTORY_GET_455_VERSION, 0, 0, pdata);
}

int Factory::get457Version(char* pdata) {
    return getFactoryItemStrValue(CMDID_FACTORY_GET_457_VERSION, 0, 0, pdata);
}

int Factory::setAdjustParam(int value) {
    return setFactoryItemStrValue(CMDID_FACTORY_SAVE_ADJUST_PARAM, value, 0, "");
}

int Factory::getSupportEthConfig() {
    TvItem item;
    getFactoryItemValue(CMDID_FACTORY_GET_ETHCONFIG, 0, 0, item.w);
    return item.w[0];
}

}  // namespace android
