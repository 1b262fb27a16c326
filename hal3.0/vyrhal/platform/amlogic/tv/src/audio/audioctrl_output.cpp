// The audio controller's routing and output: the output-port map, input
// channels and their audio patch, SPDIF and ARC modes, volume, prescaler, the
// PCM output stream, stream type, delay, balance and the sound enhancer.
#include <log/log.h>

#include "VyrHalAudioCtrl.h"
#include "audioctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhal_number.h"
#include "vyrhal_report.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@AudioCtrl"

S32 g_mapSpeaker = 0;
S32 g_mapHeadPhone = 0;
S32 g_mapBlueTooth = 0;
S32 g_mapHdmi = 0;
S32 g_mapSpdif = 0;
S32 g_mapAvout = 0;
S32 g_map2_4G = 0;
S32 audio_CVBS1_path = -1;
S32 audio_CVBS2_path = -1;

namespace {

constexpr U32 kManufacturerAddress = 645;

// By VYR_MW_SRC_E, ATV to MEDIA2.
const tv_source_input_t kAudioSource[] = {
    SOURCE_TV,  SOURCE_DTV,   SOURCE_DTV,   SOURCE_AV1,   SOURCE_AV2,   SOURCE_AV2,  SOURCE_DTV,  SOURCE_DTV,
    SOURCE_DTV, SOURCE_HDMI1, SOURCE_HDMI2, SOURCE_HDMI3, SOURCE_HDMI3, SOURCE_MPEG, SOURCE_MPEG,
};

bool isLineInPath(S32 path) {
    return path == 1 || path == 2;
}

// No patch is made for the decoder's own sources.
bool isDecoderSource(tv_source_input_t aml) {
    return aml == SOURCE_MPEG || aml == SOURCE_DTV;
}

}  // namespace

tv_source_input_t TransToAmlSourceInput(VYR_MW_SRC_E source) {
    int index = static_cast<int>(source);
    if (index < 0 || static_cast<size_t>(index) >= sizeof kAudioSource / sizeof kAudioSource[0]) {
        return SOURCE_DTV;
    }
    return kAudioSource[index];
}

S32 VyrHalAudioCtrl::setAudioOutPortChannelMap(S32 mapSpeaker, S32 mapHeadPhone, S32 mapBlueTooth,
                                               S32 mapHdmi, S32 mapSpdif, S32 mapAvout, S32 map2_4G) {
    g_mapSpeaker = mapSpeaker;
    g_mapHeadPhone = mapHeadPhone;
    g_mapBlueTooth = mapBlueTooth;
    g_mapHdmi = mapHdmi;
    g_mapSpdif = mapSpdif;
    g_mapAvout = mapAvout;
    g_map2_4G = map2_4G;
    // The new mute mode routes Bluetooth and HDMI through its own ports.
    if (bIsVyrMuteNewMode == 1) {
        g_mapBlueTooth = VYR_MW_SND_OUTPUT_BLUETOOTH;
        g_mapHdmi = VYR_MW_SND_OUTPORT_HDMI0;
    }
    ALOGD("spk[0x%x],hp[0x%x],bt[0x%x],hdmi[0x%x],spdif[0x%x],avout[0x%x],2.4g[0x%x]", g_mapSpeaker,
          g_mapHeadPhone, g_mapBlueTooth, g_mapHdmi, g_mapSpdif, g_mapAvout, g_map2_4G);
    return 0;
}

VYR_MW_SND_OUTPORT_E VyrHalAudioCtrl::audioChannel2Port(VYR_MW_AUDIO_CHANNEL_E channel) {
    S32 port;
    switch (channel) {
        case VYR_MW_AUDIO_CHANNEL_SPEAKER:
            port = g_mapSpeaker;
            break;
        case VYR_MW_AUDIO_CHANNEL_HEADPHONE:
            port = g_mapHeadPhone;
            break;
        case VYR_MW_AUDIO_CHANNEL_BLUETOOTH:
            port = g_mapBlueTooth;
            break;
        case VYR_MW_AUDIO_CHANNEL_HDMI:
            port = g_mapHdmi;
            break;
        case VYR_MW_AUDIO_CHANNEL_SPDIF:
            port = g_mapSpdif;
            break;
        case VYR_MW_AUDIO_CHANNEL_AVOUT:
            port = g_mapAvout;
            break;
        case VYR_MW_AUDIO_CHANNEL_24G:
            port = g_map2_4G;
            break;
        default:
            port = VYR_MW_SND_OUTPORT_ALL;
            break;
    }
    ALOGD("%s,input chn = %d,output chn = %d\n", __func__, channel, port);
    return static_cast<VYR_MW_SND_OUTPORT_E>(port);
}

S32 VyrHalAudioCtrl::setAudioInPortSourceMap(S32, S32 mapCVBS1, S32 mapCVBS2, S32, S32, S32, S32, S32, S32,
                                             S32, S32) {
    audio_CVBS1_path = mapCVBS1;
    audio_CVBS2_path = mapCVBS2;
    ALOGD("%s,av1[%d],av2[%d]", __func__, audio_CVBS1_path, audio_CVBS2_path);
    return 0;
}

S32 VyrHalAudioCtrl::openInputChannel(VYR_MW_SRC_E source, const void*) {
    tv_source_input_t aml = TransToAmlSourceInput(source);
    // A board may swap or share the two line-in paths.
    if (aml == SOURCE_AV1 && isLineInPath(audio_CVBS1_path)) {
        aml = static_cast<tv_source_input_t>(audio_CVBS1_path);
    } else if (aml == SOURCE_AV2 && isLineInPath(audio_CVBS2_path)) {
        aml = static_cast<tv_source_input_t>(audio_CVBS2_path);
    }
    int type = mCTvAudio->mapSourcetoAudiotupe(aml);
    ALOGD("%s,aml function type is %d sourceinput=%d \n", __func__, type, aml);
    if (isDecoderSource(aml)) {
        ALOGD("aml function is DTV MPEG end: %s ,line %d ,input source =%d", __func__, __LINE__, source);
        return 0;
    }
    mCTvAudio->create_audio_patch(type);
    if (aml == SOURCE_AV1 || aml == SOURCE_AV2) {
        mCTvAudio->setLineinSwitch(aml);
    }
    ALOGD("%s,aml function end  type is %d sourceinput=%d \n", __func__, type, aml);
    return 0;
}

S32 VyrHalAudioCtrl::closeInputChannel(VYR_MW_SRC_E source) {
    ALOGD("aml function start: %s ,line %d ,input source =%d", __func__, __LINE__, source);
    if (isDecoderSource(TransToAmlSourceInput(source))) {
        ALOGD("aml function is DTV MPEG end: %s ,line %d ,input source =%d", __func__, __LINE__, source);
        return 0;
    }
    mCTvAudio->release_audio_patch();
    ALOGD("aml function end: %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return 0;
}

S32 VyrHalAudioCtrl::setSpdifMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_SPDIF_MODE_E spdifMode) {
    int mode = spdifMode;
    if (spdifMode == VYR_MW_SND_ARC_MODE_PASSTHROUGH) {
        mode = 3;
    } else if (spdifMode == VYR_MW_SND_SPDIF_DEFINE_BY_PLATFORM) {
        mode = 0;
    }
    ALOGD("function: %s ,line %d spdifMode:%d\n", __func__, __LINE__, spdifMode);
    return mCTvAudio->setSpdifMode(mode);
}

S32 VyrHalAudioCtrl::setHDMIARCMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_SPDIF_MODE_E arcDifMode) {
    int mode = arcDifMode == VYR_MW_SND_ARC_MODE_PASSTHROUGH ? 3 : static_cast<int>(arcDifMode);
    ALOGD("function: %s ,line %d arcDifMode:%d\n", __func__, __LINE__, arcDifMode);
    return mCTvAudio->setSpdifMode(mode);
}

S32 VyrHalAudioCtrl::setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain) {
    VYRHAL_REFUSE_IF(VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT);
    if (isPCMOutPutStream == 1) {
        return 0;
    }
    ALOGI(" setVolume: %s ,line %d ,route %d,port %d ,volDBGain=%f", __func__, __LINE__, route, port,
          volDBGain);
    int level = 0;
    // NaN, infinite or beyond the SoC's int: refused like a bad route.
    VYRHAL_REFUSE_IF(!vyrhal::floatToInt(volDBGain * 100.0, &level));
    FLOAT volume = static_cast<FLOAT>(volDBGain * 100.0);
    tmp_volume = volume;
    ALOGD("tmp_volume:%f enter...\n", static_cast<double>(volume));
    if (port == VYR_MW_SND_OUTPORT_I2S0) {
        return mCTvAudio->set_voice_volume(level, 4);
    }
    ALOGI(" setVolume: %s ,line %d ,route %d,port %d do nothing", __func__, __LINE__, route, port);
    return 0;
}

S32 VyrHalAudioCtrl::setPreScaler(VYR_MW_SRC_E source, const VYR_MW_SND_PRECIGAIN_ATTR_S* absGain) {
    VYRHAL_CHECK_PTR(absGain);
    U8 manufacturer = 0;
    VyrFlashEepReadByte(kManufacturerAddress, &manufacturer);
    ALOGD("enter : %s ,line %d ,input source =%d value =%d", __func__, __LINE__, source, manufacturer);
    ALOGD("enter : %s ,line %d ,input absGain->s32IntegerGain =%d absGain->s32DecimalGain =%d", __func__,
          __LINE__, absGain->s32IntegerGain, absGain->s32DecimalGain);
    FLOAT gain = 0.0f;
    // An unprogrammed board (0 or 255) keeps the SoC's prescaler.
    if (manufacturer != 0 && manufacturer != 255) {
        gain = static_cast<FLOAT>((absGain->s32DecimalGain / 1000.0 + absGain->s32IntegerGain) * 1000.0);
        mCTvAudio->setPreScaler(TransToAmlSourceInput(source), gain);
    }
    ALOGD("exit : %s ,line %d ,input value =%f", __func__, __LINE__, static_cast<double>(gain));
    return 0;
}

S32 VyrHalAudioCtrl::openPCMOutPutStream(VYR_MW_SRC_E source, S32 ForbidSetMainVol) {
    ALOGD("enter : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    S32 result = mCTvAudio->aml_open_output_stream();
    // Only a stream that opened may hold the volume and the mutes.
    if (ForbidSetMainVol == 1 && result == 0) {
        isPCMOutPutStream = 1;
    }
    ALOGD("exit : %s ,line %d ,input source =%d ret =%d", __func__, __LINE__, source, result);
    return result;
}

S32 VyrHalAudioCtrl::closePCMOutPutStream(VYR_MW_SRC_E source) {
    ALOGD("enter : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    S32 result = mCTvAudio->aml_close_output_stream();
    isPCMOutPutStream = 0;
    ALOGD("exit : %s ,line %d ,input source =%d ret =%d", __func__, __LINE__, source, result);
    return result;
}

S32 VyrHalAudioCtrl::writePCMOutPutStream(VYR_MW_SRC_E source, CHAR* buf, S32 len) {
    ALOGD("enter : %s ,line %d ,input source =%d length =%d", __func__, __LINE__, source, len);
    if (buf == nullptr || len < 0) {
        ALOGE("%s: no data to write (buf %p, length %d)", __func__, static_cast<void*>(buf), len);
        return -1;
    }
    int written = mCTvAudio->aml_stream_write(buf, static_cast<size_t>(len));
    ALOGD("exit : %s ,line %d ,input source =%d", __func__, __LINE__, source);
    return written < 0 ? -1 : 0;
}

S32 VyrHalAudioCtrl::setPCMDTVGain(VYR_MW_SRC_E source, S32 vol) {
    ALOGD("enter : %s ,line %d ,input source =%d vol = %d", __func__, __LINE__, source, vol);
    int level = 0;
    VYRHAL_REFUSE_IF(!vyrhal::floatToInt(vol * 100.0, &level));
    FLOAT gain = static_cast<FLOAT>(vol * 100.0);
    ALOGD("pcm_volume:%f enter...\n", static_cast<double>(gain));
    S32 result = mCTvAudio->set_dtv_source_gain(level);
    ALOGD("exit : %s ,line %d ,input source =%d ret =%d", __func__, __LINE__, source, result);
    return result;
}

S32 VyrHalAudioCtrl::getVoiceOutputState(VYR_BOOL* bVoiceOutput) {
    VYRHAL_CHECK_PTR(bVoiceOutput);
    *bVoiceOutput = mCTvAudio->getAudioPatchState() == 1 ? VYR_TRUE : VYR_FALSE;
    return 0;
}

S32 VyrHalAudioCtrl::getVyrAudioStreamType(VYR_MW_AUDIO_STREAM_TYPE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    switch (mCTvAudio->getHdmiAudiotype()) {
        case 1:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_AC3;
            break;
        case 2:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_AC3_PLUS;
            break;
        case 3:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_DTS;
            break;
        case 4:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_DTS_HD_MASTER_AUDIO;
            break;
        case 5:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_TRUEHD;
            break;
        default:
            *mode = VYR_MW_AUDIO_STREAM_TYPE_PCM;
            break;
    }
    return 0;
}

S32 VyrHalAudioCtrl::setDelay(VYR_MW_SRC_E, U32 InternalDelayMS, U32) {
    ALOGD("enter function: %s ,line %d mute:%d\n", __func__, __LINE__, static_cast<int>(InternalDelayMS));
    ALOGD("exit function: %s ,line %d mute:%d\n", __func__, __LINE__, static_cast<int>(InternalDelayMS));
    return mCTvAudio->setAudioDelay(static_cast<int>(InternalDelayMS));
}

S32 VyrHalAudioCtrl::setBalance(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, U32 balance) {
    ::setAmlBalanceLevel(static_cast<int>(balance));
    return 0;
}

namespace {

// The middleware's enhancer modes as the vendor's; -1 for a mode it lacks.
int enhancerMode(S32 mode) {
    switch (mode) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 3;
        case 8:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

S32 VyrHalAudioCtrl::setAudioEffectState(VYR_MW_SOUND_EFFECT_TYPE_E audioeffect, S32 mode) {
    ALOGD("enter : %s ,line %d: audioeffect = %d, mode = %d \n", __func__, __LINE__, audioeffect, mode);
    S32 result;
    if (audioeffect == VYR_MW_SOUND_EFFECT_OFF) {
        result = ::setStenhancerEnalbe(0);
    } else if (audioeffect == VYR_MW_SOUND_EFFECT_VENDOR) {
        int vendorMode = enhancerMode(mode);
        if (vendorMode < 0) {
            ALOGE("enter : %s ,line %d: mode is error ! \n", __func__, __LINE__);
            vendorMode = 0;
        }
        result = ::setStenhancerMode(vendorMode) | ::setStenhancerEnalbe(1);
    } else {
        ALOGE("enter : %s ,line %d: audioeffect is error ! \n", __func__, __LINE__);
        result = -1;
    }
    ALOGD("exit : %s ,line %d: ret = %d \n", __func__, __LINE__, result);
    return result;
}
