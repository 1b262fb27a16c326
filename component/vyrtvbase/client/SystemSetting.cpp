#define LOG_TAG "TVBASEMW@SystemSetting"

#include "SystemSetting.h"

#include <algorithm>
#include <cstring>

#include <log/log.h>
#include <utils/String16.h>

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

namespace {
const int kBoxDispWords = 12;

// The raw channels write their requests themselves.
void rawRequest(Parcel* req, int code, int cmd) {
    req->writeInterfaceToken(String16("android.ITVBaseService"));
    req->writeInt32(code);
    req->writeInt32(cmd);
}

// Sends and reads the status word; false for a failed transaction, a reply
// without a status word, or a status other than 0.
bool rawSend(const Parcel& req, Parcel* reply) {
    if (TVBaseClient::self().invoke(req, reply) != NO_ERROR || reply->dataSize() < sizeof(int32_t)) {
        return false;
    }
    reply->setDataPosition(0);
    return reply->readInt32() == 0;
}
}  // namespace

SystemSetting* SystemSetting::instance() {
    static SystemSetting instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/systemsetting_methods.def"
#define TV_ROWS_CLASS SystemSetting
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int SystemSetting::getBootVersion(char* pStr) {
    if (pStr == nullptr) {
        ALOGE("getBootVersion buf is null");
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SYSTEM_GETBOOTVERSION, result) != 0) {
        ALOGE("getBootVersion error,return error");
        return -1;
    }
    if (!tvReadString(result, pStr)) {
        ALOGE("getBootVersion error,return null");
        return -1;
    }
    return 0;
}

int SystemSetting::readBlock(int cmd, const char* what, int address, int* buf, int len) {
    if (buf == nullptr) {
        ALOGE("%s input buf is null", what);
        return -1;
    }
    if (len < 0) {
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(cmd, address, len, result) != 0) {
        return -1;
    }
    tvReadWords(result, buf, static_cast<size_t>(len));
    return 0;
}

int SystemSetting::writeBlock(int cmd, int address, const int* buf, int len) {
    if (len < 0 || (buf == nullptr && len > 0)) {
        return -1;
    }
    Parcel arg;
    for (int i = 0; i < len; ++i) {
        arg.writeInt32(buf[i]);
    }
    return TVBaseClient::self().exeCmdSet(cmd, address, len, arg);
}

int SystemSetting::getEepMulti(int u32Address, int* buf, int u32Len) {
    return readBlock(CMD_SYSTEM_GETEEPMULTI, "getEepMulti", u32Address, buf, u32Len);
}

int SystemSetting::setEepMulti(int u32Address, int* buf, int u32Len) {
    return writeBlock(CMD_SYSTEM_SETEEPMULTI, u32Address, buf, u32Len);
}

int SystemSetting::getFlashEepMulti(int u32Address, int* buf, int u32Len) {
    return readBlock(CMD_SYSTEM_GETFLASHEEPMULTI, "getFlashEepMulti", u32Address, buf, u32Len);
}

int SystemSetting::setFlashEepMulti(int u32Address, int* buf, int u32Len) {
    return writeBlock(CMD_SYSTEM_SETFLASHEEPMULTI, u32Address, buf, u32Len);
}

int SystemSetting::getBoxOutputDispPara(int* pbuf) {
    Parcel result;
    if (pbuf == nullptr || TVBaseClient::self().exeCmdGet(CMD_SYSTEM_GET_BOX_OUTPUT_DISP_PARA, result) != 0) {
        return -1;
    }
    tvReadWords(result, pbuf, kBoxDispWords);
    return 0;
}

int SystemSetting::setBootPicPath(const char* path) {
    return TVBaseClient::self().exeCmdSet(CMD_SYSTEM_SETBOOTPICPATH, path);
}

std::vector<int> SystemSetting::getSupportedTvResolution() {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SYSTEM_GETSUPPORTEDTVRESOLUTION, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

int SystemSetting::getSystemItemValue(int cmdID, int param1, int param2, int* pData) {
    if (pData == nullptr) {
        ALOGE("getSystemItemValue input buf is null");
        return -1;
    }
    return tvReadItem(CMD_SYSTEM_COMMON_GET_ITEM_VALUE, cmdID, param1, param2, pData);
}

int SystemSetting::setSystemItemStrValue(int cmdID, int param1, int param2, const char* stringParam) {
    return TVBaseClient::self().exeCmdSet(CMD_SYSTEM_COMMON_SET_ITEM_STRVALUE, cmdID, param1, stringParam,
                                          param2);
}

int SystemSetting::getSystemItemStrValue(int cmdID, int param1, int param2, char* data) {
    if (data == nullptr) {
        ALOGE("getSystemItemStrValue input buf is null");
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SYSTEM_COMMON_GET_ITEM_STRVALUE, cmdID, param1, param2, result) !=
        0) {
        ALOGE("getSystemItemStrValue error");
        return -1;
    }
    if (!tvReadString(result, data)) {
        ALOGE("getSystemItemStrValue output buf is null");
        return -1;
    }
    return 0;
}

int SystemSetting::dtvControl(int cmd, void* pData, int dataSize) {
    Parcel req;
    rawRequest(&req, CMD_SYSTEM_DTV_CHANGE_CHANNEL, cmd);
    req.writeInt32(dataSize);
    if (pData != nullptr && dataSize >= 1) {
        req.write(pData, static_cast<size_t>(dataSize));
    }
    Parcel reply;
    if (!rawSend(req, &reply)) {
        ALOGE("[%s, %d] failed", "dtvControl", __LINE__);
        return -1;
    }
    ALOGD("[%s, %d] success", "dtvControl", __LINE__);
    return 0;
}

int SystemSetting::sendCmdToTVServer(int cmd, void* pInputData, int inSize, void* pOutputData, int* outSize) {
    ALOGD("[%s, %d] cmd = 0x%x, inSize = %d", "sendCmdToTVServer", __LINE__, cmd, inSize);
    int capacity = outSize != nullptr ? *outSize : 0;
    Parcel req;
    rawRequest(&req, CMD_SYSTEM_DTV_CMD_TO_TV, cmd);
    req.writeInt32(inSize);
    req.writeInt32(capacity);
    if (pInputData != nullptr && inSize >= 1) {
        req.write(pInputData, static_cast<size_t>(inSize));
    }
    Parcel reply;
    if (!rawSend(req, &reply)) {
        ALOGE("[%s, %d] failed", "sendCmdToTVServer", __LINE__);
        return -1;
    }
    ALOGD("[%s, %d] success", "sendCmdToTVServer", __LINE__);
    if (pOutputData != nullptr && outSize != nullptr) {
        // Never more than announced, than the server claims, or than it sent.
        size_t n = static_cast<size_t>(std::max(reply.readInt32(), 0));
        n = std::min({n, static_cast<size_t>(std::max(capacity, 0)), reply.dataAvail()});
        std::memcpy(pOutputData, reply.data() + reply.dataPosition(), n);
        *outSize = static_cast<int>(n);
        ALOGD("[%s, %d] outSize = %d", "sendCmdToTVServer", __LINE__, *outSize);
    }
    return 0;
}

int SystemSetting::itemWord(int cmdID, int* out) {
    auto read = [this](int id, int param1, int param2, int* w) {
        return getSystemItemValue(id, param1, param2, w);
    };
    return tvItemWord(read, cmdID, 0, out);
}

int SystemSetting::SetWirelessSubWooferGpio(int value) {
    return setSystemItemValue(CMDID_SYSTEM_SET_WIRELESS_SUBWOOFER_GPIO, value, 0, 0, 0);
}

int SystemSetting::GetMenuLanguage(int* planguage) {
    return itemWord(CMDID_SYSTEM_GET_MENU_LANGUAGE, planguage);
}

int SystemSetting::SetMenuLanguage(int value) {
    return setSystemItemValue(CMDID_SYSTEM_SET_MENU_LANGUAGE, value, 0, 0, 0);
}

int SystemSetting::GetIsEthandWifiCompatible(int* pdata) {
    return itemWord(CMDID_SYSTEM_GET_IS_ETHANDWIFICOMPATIBLE, pdata);
}

int SystemSetting::GetIsSupportSoundCareMode(int* pdata) {
    return itemWord(CMDID_SYSTEM_GET_IS_SUPPORT_SOUND_CARE_MODE, pdata);
}

int SystemSetting::SetSoundBarAudioInputSource(int value) {
    return setSystemItemValue(CMDID_SYSTEM_SET_SOUNDBAR_AUDIO_INPUT_SOURCE, value, 0, 0, 0);
}

int SystemSetting::GetSoundBarAudioInputSource(int* pdata) {
    return itemWord(CMDID_SYSTEM_GET_SOUNDBAR_AUDIO_INPUT_SOURCE, pdata);
}

int SystemSetting::systemReboot() {
    return setSystemItemValue(CMDID_SYSTEM_REBOOT, 0, 0, 0, 0);
}

}  // namespace android
