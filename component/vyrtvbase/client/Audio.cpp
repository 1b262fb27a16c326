#define LOG_TAG "TVBaseService@Client"

#include "Audio.h"

#include <log/log.h>

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

namespace {
const int kPeqBands = 10;
}

Audio* Audio::instance() {
    static Audio instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/audio_methods.def"
#define TV_ROWS_CLASS Audio
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int Audio::setPreScale(int channel, PreScaleInfo prescale) {
    Parcel arg;
    arg.writeInt32(channel);
    arg.writeInt32(prescale.integer);
    arg.writeInt32(prescale.decimal);
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETPRESCALE, arg);
}

PreScaleInfo Audio::getPreScale(int channel) {
    PreScaleInfo info = {0, 0};
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETPRESCALE, channel, result) == 0) {
        info.integer = result.readInt32();
        info.decimal = result.readInt32();
    }
    return info;
}

int Audio::setNRAttr(NRAttrData stNRAttrData) {
    Parcel arg;
    arg.writeInt32(stNRAttrData.onOff ? 1 : 0);
    arg.writeInt32(stNRAttrData.value);
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETNRATTR, arg);
}

NRAttrData Audio::getNRAttr(int* ret) {
    NRAttrData data = {false, 0};
    Parcel result;
    int rc = TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETNRATTR, result);
    if (rc == 0) {
        data.onOff = result.readInt32() != 0;
        data.value = result.readInt32();
    }
    if (ret != nullptr) {
        *ret = rc == 0 ? 0 : -1;
    }
    return data;
}

int Audio::setAudioItemValue(int cmdID, int param1, int param2, int param3, int param4) {
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_COMMON_SET_ITEM_VALUE, cmdID, param1, param2, param3,
                                          param4);
}

int Audio::getAudioItemValue(int cmdID, int param1, int param2, int* pData) {
    if (pData == nullptr) {
        ALOGE("getAudioItemValue input buf is null");
        return -1;
    }
    return tvReadItem(CMD_AUDIO_COMMON_GET_ITEM_VALUE, cmdID, param1, param2, pData);
}

int Audio::getAudioItemStrValue(int cmdID, int param1, int param2, char* data) {
    if (data == nullptr) {
        ALOGE("getAudioItemStrValue input buf is null");
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, cmdID, param1, param2, result) !=
            0 ||
        !tvReadString(result, data)) {
        ALOGE("getAudioItemStrValue error");
        return -1;
    }
    return 0;
}

int Audio::setAudioItemStrValue(int cmdID, int param1, int param2, const char* stringParam) {
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_COMMON_SET_ITEM_STRVALUE, cmdID, param1, stringParam,
                                          param2);
}

std::vector<std::string> Audio::getOutputList() {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMDID_AUDIO_GET_OUTPUT_LIST, result) != 0) {
        return {};
    }
    return tvReadStrings(result);
}

int Audio::getOutputStatus(const char* str, bool* pOnoff) {
    if (str == nullptr || pOnoff == nullptr) {
        ALOGE("getOutputStatus input buf is null");
        return -1;
    }
    Parcel arg, result;
    arg.writeCString(str);
    if (TVBaseClient::self().exeCmdSet(CMDID_AUDIO_GET_OUTPUT_ENABLE, arg, result) != 0) {
        ALOGE("[%d] getOutputStatus,err,force pOnoff = 0", 527);
        *pOnoff = false;
        return -1;
    }
    *pOnoff = result.readInt32() != 0;
    return 0;
}

int Audio::setPEQAttr(const VYR_TV_SND_PEQ_ATTR_S* peqAttr) {
    if (peqAttr == nullptr) {
        return -1;
    }
    if (peqAttr->intBandNum < 1 || peqAttr->intBandNum > kPeqBands) {
        ALOGE("invalid parameter %d max = %d", peqAttr->intBandNum, kPeqBands);
        return -1;
    }
    Parcel arg;
    arg.writeInt32(peqAttr->intBandNum);
    for (const VYR_TV_SND_PEQ_BAND_ATTR_S& band : peqAttr->stEqParam) {
        arg.writeInt32(band.enFltType);
        arg.writeInt32(band.intfreq);
        arg.writeInt32(band.intQ);
        arg.writeInt32(band.intGain);
    }
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETPEQATTR, arg);
}

int Audio::getPEQAttr(VYR_TV_SND_PEQ_ATTR_S* peqAttr) {
    Parcel result;
    if (peqAttr == nullptr || TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETPEQATTR, result) != 0) {
        return -1;
    }
    peqAttr->intBandNum = result.readInt32();
    for (VYR_TV_SND_PEQ_BAND_ATTR_S& band : peqAttr->stEqParam) {
        band.enFltType = static_cast<VYR_TV_PEQ_FILTER_TYPE_E>(result.readInt32());
        band.intfreq = result.readInt32();
        band.intQ = result.readInt32();
        band.intGain = result.readInt32();
    }
    return 0;
}

int Audio::setDRCAttr(const VYR_TV_SND_DRC_ATTR_S* stDrcAttr) {
    if (stDrcAttr == nullptr) {
        return -1;
    }
    Parcel arg;
    arg.writeInt32(stDrcAttr->intthrhd);
    arg.writeInt32(stDrcAttr->intLimit);
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETDRCATTR, arg);
}

int Audio::getDRCAttr(VYR_TV_SND_DRC_ATTR_S* stDrcAttr) {
    Parcel result;
    if (stDrcAttr == nullptr || TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETDRCATTR, result) != 0) {
        return -1;
    }
    stDrcAttr->intthrhd = result.readInt32();
    stDrcAttr->intLimit = result.readInt32();
    return 0;
}

int Audio::getDefaultSndOutputDev(VYR_TV_SOUND_OUTPUT_MODE_E* apOutputMode) {
    Parcel result;
    if (apOutputMode == nullptr ||
        TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETDEFAULTSNDOUTPUTDEV, result) != 0) {
        return -1;
    }
    *apOutputMode = static_cast<VYR_TV_SOUND_OUTPUT_MODE_E>(result.readInt32());
    return 0;
}

int Audio::getAvcLevel(VYR_TV_AVC_LEVEL* avcLevel) {
    Parcel result;
    if (avcLevel == nullptr || TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETAVCLEVEL, result) != 0) {
        return -1;
    }
    *avcLevel = static_cast<VYR_TV_AVC_LEVEL>(result.readInt32());
    return 0;
}

int Audio::setSubwooferGeq(VYR_TV_SUBWOOFER_GEQ geq) {
    return TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETSUBWOOFERGEQ, geq.geqBand0, geq.geqBand1, geq.geqBand2,
                                          geq.geqBand3, geq.geqBand4);
}

}  // namespace android
