// The audio controller object: creation at load, init and deInit, the speaker
// mute arbitration and the operations that feed it, and the operations with a
// fixed answer. Routing, volume and PCM output live in audioctrl_output.cpp.
#include "VyrHalAudioCtrl.h"

#include <cstring>

#include <log/log.h>

#include "VyrCommonDRCAefInterface.h"
#include "VyrCommonHal.h"
#include "VyrCommonPEQAefInterface.h"
#include "VyrHalAmplifier.h"
#include "VyrHalDRCAef.h"
#include "VyrHalPEQAef.h"
#include "audioctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@AudioCtrl"

std::atomic<VYR_BOOL> oLdHeadPhoneStatus{VYR_FALSE};

std::atomic<S32> bIsVyrMuteNewMode{0};
S32 bIsUserMuteStatus = 0;
S32 bIsTrackMuteStatus = 0;
S32 bIsAppMuteStatus = 0;
S32 bIsAmpMuteStatus = 0;
std::atomic<S32> isPCMOutPutStream{0};
std::atomic<FLOAT> tmp_volume{0.0f};

VyrHalAudioCtrl* mVyrHalAudioCtrl = nullptr;
VyrHalAudioCtrl* VyrHalAudioCtrl::mAudioCtrl = nullptr;
VyrMutex VyrHalAudioCtrl::mLockObject;
CTvAudio* VyrHalAudioCtrl::mCTvAudio = nullptr;

namespace {

constexpr U32 kManufacturerAddress = 645;
constexpr U8 kNewMuteManufacturer = 12;

// The codec's mixer switch: "tinymix set '<control>' <0|1>", run without a
// shell; the result is not checked (the codec may lack the control).
void setMixerMute(const char* control, int on) {
    vyrhost::runProgram({"tinymix", "set", control, on ? "1" : "0"});
}

// Built when the library loads, as the middleware expects.
struct CreateAtLoad {
    CreateAtLoad() { VyrHalAudioCtrl::instance(); }
} gCreateAtLoad;

}  // namespace

VyrHalAudioCtrl::VyrHalAudioCtrl() : mAudioId() {
    std::memset(mRoute, 0, sizeof mRoute);
    mNRDefauleValue.atvThresholdValue = -67;
    mNRDefauleValue.avThresholdValue = -60;
    mNRDefauleValue.atvNRGain = 1;
    mNRDefauleValue.avNRGain = 1;
    if (mCTvAudio == nullptr) {
        mCTvAudio = CTvAudio::getInstance();
    }
}

VyrHalAudioCtrl::~VyrHalAudioCtrl() {
    mCTvAudio = nullptr;
    mAudioCtrl = nullptr;
}

VyrHalAudioCtrl* VyrHalAudioCtrl::instance() {
    return vyrhal::createOnce(mAudioCtrl, mLockObject, [] {
        auto* object = new VyrHalAudioCtrl();
        mVyrHalAudioCtrl = object;
        return object;
    });
}

S32 VyrHalAudioCtrl::init(VYR_MW_AUDIO_PARAM_S audioParam) {
    ALOGD("aml function: %s ,line %d ", __func__, __LINE__);
    VyrHalDRCAef::instance()->init();
    VyrHalPEQAef::instance()->init();
    VYR_MW_SND_DRC_ATTR_S drcAttr;
    drcAttr.s32thrhd = static_cast<S32>(audioParam.stDrcAttr.s32Thrhd);
    drcAttr.s32Limit = static_cast<S32>(audioParam.stDrcAttr.s32Limit);
    ALOGD("aml function: %s, stDRCAttr.s32thrhd:%d ", __func__, drcAttr.s32thrhd);
    VyrCommonDRCAefInterface* drc = VyrCommonHal::getCommonDRCAefInterface();
    S32 enableResult = drc->setDRCEnable(VYR_MW_SND_OUTPORT_ALL, VYR_TRUE);
    S32 attrResult = drc->setDRCAttr(VYR_MW_SND_OUTPORT_ALL, drcAttr);
    S32 peqResult = VyrCommonHal::getCommonPEQAefInterface()->setPEQAttr(audioParam.stPeqAttr);
    ALOGD("aml function: %s ,line %d ", __func__, __LINE__);
    isPCMOutPutStream = 0;
    U8 manufacturer = 0;
    VyrFlashEepReadByte(kManufacturerAddress, &manufacturer);
    bIsVyrMuteNewMode = manufacturer == kNewMuteManufacturer ? 1 : 0;
    return enableResult | attrResult | peqResult;
}

S32 VyrHalAudioCtrl::deInit() {
    VyrHalDRCAef::instance()->deInit();
    VyrHalPEQAef::instance()->deInit();
    return 0;
}

S32 VyrHalAudioCtrl::setVyrhalAudioMute(AUDIOMUTETYPE enMuteType) {
    Autolock hold(vyraudioLock);
    if (bIsVyrMuteNewMode != 0) {
        ALOGD("enter : %s ,line %d,enMuteType=[%d] \n", __func__, __LINE__, enMuteType);
        switch (enMuteType) {
            case E_AUDIO_USER_MUTEOFF:
            case E_AUDIO_USER_MUTEON:
                bIsUserMuteStatus = enMuteType == E_AUDIO_USER_MUTEON;
                break;
            case E_AUDIO_TRACK_MUTEOFF:
            case E_AUDIO_SIGNAL_MUTEOFF:
            case E_AUDIO_ALL_TRACK_MUTEOFF:
                bIsTrackMuteStatus = 0;
                bIsAppMuteStatus = 0;
                break;
            case E_AUDIO_TRACK_MUTEON:
            case E_AUDIO_SIGNAL_MUTEON:
            case E_AUDIO_ALL_TRACK_MUTEON:
                bIsTrackMuteStatus = 1;
                break;
            case E_AUDIO_APP_MUTEOFF:
            case E_AUDIO_APP_MUTEON:
                bIsAppMuteStatus = enMuteType == E_AUDIO_APP_MUTEON;
                break;
            case E_AUDIO_AMP_MUTEOFF:
            case E_AUDIO_AMP_MUTEON:
                bIsAmpMuteStatus = enMuteType == E_AUDIO_AMP_MUTEON;
                break;
            case E_AUDIO_ARC_MUTEOFF:
                bIsTrackMuteStatus = 0;
                bIsAppMuteStatus = 0;
                bIsAmpMuteStatus = 0;
                break;
            case E_AUDIO_SPDIF_MUTEOFF:
            case E_AUDIO_SPDIF_MUTEON:
                return mCTvAudio->setSpdifMute(enMuteType == E_AUDIO_SPDIF_MUTEON);
            default:
                break;
        }
        if (bIsUserMuteStatus) {
            ALOGD("enter : %s ,line %d,bIsUserMuteStatus  on ", __func__, __LINE__);
        }
        if (bIsTrackMuteStatus) {
            ALOGD("enter : %s ,line %d,bIsTrackMuteStatus  on ", __func__, __LINE__);
        }
        if (bIsAppMuteStatus) {
            ALOGD("enter : %s ,line %d,bIsAppMuteStatus  on ", __func__, __LINE__);
        }
        if (bIsAmpMuteStatus) {
            ALOGD("enter : %s ,line %d,bIsAmpMuteStatus  on ", __func__, __LINE__);
        }
        S32 spkrMute = bIsUserMuteStatus | bIsTrackMuteStatus | bIsAppMuteStatus | bIsAmpMuteStatus;
        S32 result;
        // Lock order: this controller's lock, then the amplifier's instance lock.
        if (spkrMute) {
            VyrHalAmplifier::instance()->setSubwooferMute(VYR_TRUE);
            result = mCTvAudio->setAMPMute(1);
        } else {
            result = mCTvAudio->setMasterVolumeMute(false);
            vyrhost::sleepMs(40);
            result |= mCTvAudio->setAMPMute(0);
            VyrHalAmplifier::instance()->setSubwooferMute(VYR_FALSE);
        }
        ALOGD("exit : %s ,line %d,spkrMute=[%d] \n", __func__, __LINE__, spkrMute);
        return result;
    }

    S32 result = 0;
    const char* name = "";
    switch (enMuteType) {
        case E_AUDIO_USER_MUTEOFF:
        case E_AUDIO_USER_MUTEON:
            result = mCTvAudio->setMasterVolumeMute(enMuteType == E_AUDIO_USER_MUTEON);
            name = enMuteType == E_AUDIO_USER_MUTEON ? "SOC_MUTEON" : "SOC_MUTEOFF";
            break;
        case E_AUDIO_TRACK_MUTEOFF:
        case E_AUDIO_TRACK_MUTEON:
            result = mCTvAudio->setTrackMute(enMuteType == E_AUDIO_TRACK_MUTEON);
            name = enMuteType == E_AUDIO_TRACK_MUTEON ? "TRACK_MUTEON" : "TRACK_MUTEOFF";
            break;
        case E_AUDIO_AMP_MUTEOFF:
        case E_AUDIO_AMP_MUTEON:
            result = mCTvAudio->setAMPMute(enMuteType == E_AUDIO_AMP_MUTEON ? 1 : 0);
            name = enMuteType == E_AUDIO_AMP_MUTEON ? "AMP_MUTEON" : "AMP_MUTEOFF";
            break;
        case E_AUDIO_HP_MUTEOFF:
        case E_AUDIO_HP_MUTEON:
            setMixerMute("AVOUT mute", enMuteType == E_AUDIO_HP_MUTEON);
            name = enMuteType == E_AUDIO_HP_MUTEON ? "HP_MUTEON" : "HP_MUTEOFF";
            break;
        case E_AUDIO_MIC_MUTEOFF:
        case E_AUDIO_MIC_MUTEON:
            setMixerMute("MIC mute", enMuteType == E_AUDIO_MIC_MUTEON);
            name = enMuteType == E_AUDIO_MIC_MUTEON ? "MIC_MUTEON" : "MIC_MUTEOFF";
            break;
        case E_AUDIO_SPDIF_MUTEOFF:
        case E_AUDIO_SPDIF_MUTEON:
            result = mCTvAudio->setSpdifMute(enMuteType == E_AUDIO_SPDIF_MUTEON);
            name = enMuteType == E_AUDIO_SPDIF_MUTEON ? "SPDIF_MUTEON" : "SPDIF_MUTEOFF";
            break;
        case E_AUDIO_ALL_TRACK_MUTEOFF:
        case E_AUDIO_ALL_TRACK_MUTEON:
            result = mCTvAudio->setTrackMute(enMuteType == E_AUDIO_ALL_TRACK_MUTEON);
            name = enMuteType == E_AUDIO_ALL_TRACK_MUTEON ? "ALL_TRACK_MUTEON" : "ALL_TRACK_MUTEOFF";
            break;
        default:
            break;
    }
    ALOGD(" %s ,line %d,Type=[%d],[%s] \n", __func__, __LINE__, enMuteType, name);
    return result;
}

namespace {

// The request a port's mute or unmute stands for; false for a port without one.
bool portRequest(VYR_MW_SND_OUTPORT_E port, bool on, AUDIOMUTETYPE* request) {
    switch (port) {
        case VYR_MW_SND_OUTPORT_I2S0:
            *request = on ? E_AUDIO_AMP_MUTEON : E_AUDIO_AMP_MUTEOFF;
            return true;
        case VYR_MW_SND_OUTPORT_ALL:
            *request = on ? E_AUDIO_USER_MUTEON : E_AUDIO_USER_MUTEOFF;
            return true;
        case VYR_MW_SND_OUTPORT_SPDIF0:
            *request = on ? E_AUDIO_SPDIF_MUTEON : E_AUDIO_SPDIF_MUTEOFF;
            return true;
        case VYR_MW_SND_OUTPUT_BLUETOOTH:
            *request = on ? E_AUDIO_APP_MUTEON : E_AUDIO_APP_MUTEOFF;
            return true;
        case VYR_MW_SND_OUTPORT_HDMI0:
            *request = on ? E_AUDIO_SIGNAL_MUTEON : E_AUDIO_SIGNAL_MUTEOFF;
            return true;
        default:
            return false;
    }
}

}  // namespace

S32 VyrHalAudioCtrl::mute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port,
                          VYR_MW_SND_MUTE_TYPE_E type) {
    if (isPCMOutPutStream == 1) {
        return 0;
    }
    ALOGD("mute, enter...\n");
    VYRHAL_REFUSE_IF(VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT);
    VYRHAL_REFUSE_IF(VYR_MW_SND_MUTE_IRCTRL > type || type >= VYR_MW_SND_MUTE_BUTT);
    ALOGI(" mute: %s ,line %d ,route %d,mute_port %d ,type=%d", __func__, __LINE__, route, port, type);
    AUDIOMUTETYPE request;
    if (!portRequest(port, true, &request)) {
        return 0;
    }
    return setVyrhalAudioMute(request);
}

S32 VyrHalAudioCtrl::unMute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port,
                            VYR_MW_SND_MUTE_TYPE_E type) {
    // The user's unmute always gets through an open PCM stream.
    if (isPCMOutPutStream == 1 && port != VYR_MW_SND_OUTPORT_ALL) {
        return 0;
    }
    VYRHAL_REFUSE_IF(VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT);
    VYRHAL_REFUSE_IF(VYR_MW_SND_MUTE_IRCTRL > type || type >= VYR_MW_SND_MUTE_BUTT);
    ALOGI(" unmute: %s ,line %d ,route %d,unmute_port %d ,type=%d", __func__, __LINE__, route, port, type);
    ALOGD("unmute, tmp_volume:%f enter...\n", static_cast<double>(tmp_volume.load()));
    AUDIOMUTETYPE request;
    if (!portRequest(port, false, &request)) {
        return 0;
    }
    return setVyrhalAudioMute(request);
}

S32 VyrHalAudioCtrl::setTrackMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL mute) {
    ALOGD("enter function: %s ,line %d mute:%d\n", __func__, __LINE__, mute);
    S32 result = setVyrhalAudioMute(mute == VYR_TRUE ? E_AUDIO_TRACK_MUTEON : E_AUDIO_TRACK_MUTEOFF);
    ALOGD("exit function: %s ,line %d mute:%d\n", __func__, __LINE__, mute);
    return result;
}

S32 VyrHalAudioCtrl::setAllTrackMute(VYR_BOOL mute) {
    ALOGD("enter function: %s ,line %d mute:%d\n", __func__, __LINE__, mute);
    S32 result = setVyrhalAudioMute(mute == VYR_TRUE ? E_AUDIO_ALL_TRACK_MUTEON : E_AUDIO_ALL_TRACK_MUTEOFF);
    ALOGD("exit function: %s ,line %d mute:%d\n", __func__, __LINE__, mute);
    return result;
}

S32 VyrHalAudioCtrl::setArcEnable(VYR_BOOL onoff) {
    ALOGD("arc %s,%d, onoff :%d...\n", __func__, __LINE__, onoff);
    mCTvAudio->setDeviceConnectionState(onoff != 0);
    if (onoff == 0) {
        return setVyrhalAudioMute(E_AUDIO_ARC_MUTEOFF);
    }
    return 0;
}

S32 VyrHalAudioCtrl::setAudioDeviceType(AUDIODEVICETYPE enDevice) {
    ALOGD("function %s  enDevice=[%d] \n", __func__, enDevice);
    VyrHalAudioCtrl* ctrl = instance();
    switch (enDevice) {
        case E_AUDIO_DEVICE_MIC:
            ctrl->setVyrhalAudioMute(E_AUDIO_HP_MUTEON);
            ctrl->setVyrhalAudioMute(E_AUDIO_MIC_MUTEOFF);
            vyrhost::sleepMs(150);
            break;
        case E_AUDIO_DEVICE_HP:
            ctrl->setVyrhalAudioMute(E_AUDIO_AMP_MUTEON);
            vyrhost::sleepMs(50);
            ctrl->setVyrhalAudioMute(E_AUDIO_HP_MUTEOFF);
            break;
        default:
            ctrl->setVyrhalAudioMute(E_AUDIO_MIC_MUTEON);
            vyrhost::sleepMs(50);
            ctrl->setVyrhalAudioMute(E_AUDIO_HP_MUTEON);
            break;
    }
    return 0;
}

S32 VyrHalAudioCtrl::setAudioOutKtvInit(VYR_BOOL isInit) {
    if (isInit == VYR_TRUE) {
        setAudioDeviceType(E_AUDIO_DEVICE_MIC);
    } else {
        setAudioDeviceType(oLdHeadPhoneStatus.load() == VYR_TRUE ? E_AUDIO_DEVICE_HP : E_AUDIO_DEVICE_NONE);
    }
    return 0;
}

S32 VyrHalAudioCtrl::start(VYR_MW_SRC_E source) {
    ALOGD("aml function : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalAudioCtrl::stop(VYR_MW_SRC_E source) {
    ALOGD("aml function : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalAudioCtrl::openOutputChannel(VYR_MW_SRC_E source, const void*) {
    ALOGD("aml function : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalAudioCtrl::closeOutputChannel(VYR_MW_SRC_E source) {
    ALOGD("aml function : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalAudioCtrl::openAvoutChannel(VYR_MW_SRC_E) {
    return 0;
}

S32 VyrHalAudioCtrl::closeAvoutChannel(VYR_MW_SRC_E) {
    return 0;
}

S32 VyrHalAudioCtrl::setChannelOffset(VYR_MW_SRC_E, const VYR_MW_SND_ABSGAIN_S*) {
    return 0;
}

S32 VyrHalAudioCtrl::setTrackMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_TRACK_MODE_E) {
    return 0;
}

S32 VyrHalAudioCtrl::castmute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return 0;
}

S32 VyrHalAudioCtrl::setAvoutGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE) {
    return 0;
}

S32 VyrHalAudioCtrl::setSpdifGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE) {
    return 0;
}

S32 VyrHalAudioCtrl::setNRAttrDefaultValue(VYR_MW_NR_DEFAULTVALUE_S) {
    return 0;
}

S32 VyrHalAudioCtrl::setNRAttr(S32, VYR_BOOL, VYR_MW_SRC_E) {
    return 0;
}

S32 VyrHalAudioCtrl::setAllSndOutputMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return 0;
}

S32 VyrHalAudioCtrl::setOnlySpeakerMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return 0;
}

S32 VyrHalAudioCtrl::getSocIsSupportDolby(VYR_BOOL*) {
    ALOGD("enter : %s ,line %d ", __func__, __LINE__);
    return 0;
}

S32 VyrHalAudioCtrl::setAIAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::getAIAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::setTrackAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::getTrackAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::setSndAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::getSndAttr() {
    return 0;
}

S32 VyrHalAudioCtrl::setAefEnable(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return 0;
}

S32 VyrHalAudioCtrl::getAllTrackMute(VYR_BOOL*) {
    return 0;
}

S32 VyrHalAudioCtrl::setPowerMusicEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalAudioCtrl::getPowerMusicEnable(VYR_BOOL* onoff) {
    VYRHAL_CHECK_PTR(onoff);
    *onoff = VYR_FALSE;
    return 0;
}

S32 VyrHalAudioCtrl::setPowerMusicVolume(U32) {
    return 0;
}

S32 VyrHalAudioCtrl::getPowerMusicVolume(U32* volume) {
    VYRHAL_CHECK_PTR(volume);
    *volume = 0;
    return 0;
}

VyrCommonAudioCtrlInterface* vyrhalSocAudioCtrl() {
    return VyrHalAudioCtrl::instance();
}
