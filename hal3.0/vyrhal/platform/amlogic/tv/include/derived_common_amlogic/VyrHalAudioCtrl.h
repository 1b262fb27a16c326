#ifndef VYRHALAUDIOCTRL_H
#define VYRHALAUDIOCTRL_H
// Audio controller of the SoC, created when the library loads. It drives the
// SoC's audio object, starts the DRC and PEQ effects, and arbitrates the
// speaker mute between the user, track (or signal), application and
// amplifier reasons.
#include <pthread.h>

#include "VyrCommonAudioCtrlBase.h"
#include "vyr_hal_audioctrl.h"
#include "vyr_mw_mutex.h"

class CTvAudio;

class VyrHalAudioCtrl : public VyrCommonAudioCtrlBase {
public:
    static VyrHalAudioCtrl* instance();

    S32 init(VYR_MW_AUDIO_PARAM_S audioParam) override;
    S32 deInit() override;
    S32 start(VYR_MW_SRC_E source) override;
    S32 stop(VYR_MW_SRC_E source) override;
    S32 openInputChannel(VYR_MW_SRC_E source, const void* aiAppendAttr) override;
    S32 closeInputChannel(VYR_MW_SRC_E source) override;
    S32 openOutputChannel(VYR_MW_SRC_E source, const void* aiAppendAttr) override;
    S32 closeOutputChannel(VYR_MW_SRC_E source) override;
    S32 openAvoutChannel(VYR_MW_SRC_E source) override;
    S32 closeAvoutChannel(VYR_MW_SRC_E source) override;
    S32 setDelay(VYR_MW_SRC_E source, U32 InternalDelayMS, U32 externalPanelDelayMS) override;
    S32 setPreScaler(VYR_MW_SRC_E source, const VYR_MW_SND_PRECIGAIN_ATTR_S* absGain) override;
    S32 setChannelOffset(VYR_MW_SRC_E source, const VYR_MW_SND_ABSGAIN_S* absGain) override;
    S32 setSpdifMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_SPDIF_MODE_E spdifMode) override;
    S32 setHDMIARCMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_SPDIF_MODE_E arcDifMode) override;
    S32 setTrackMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_TRACK_MODE_E track) override;
    S32 setTrackMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL mute) override;
    S32 setAllTrackMute(VYR_BOOL mute) override;
    S32 mute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, VYR_MW_SND_MUTE_TYPE_E type) override;
    S32 unMute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, VYR_MW_SND_MUTE_TYPE_E type) override;
    S32 castmute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL mute) override;
    using VyrCommonAudioCtrlBase::setVolume;
    S32 setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain) override;
    S32 setAvoutGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) override;
    S32 setSpdifGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) override;
    S32 getVoiceOutputState(VYR_BOOL* bVoiceOutput) override;
    S32 setBalance(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, U32 balance) override;
    S32 setAudioOutPortChannelMap(S32 mapSpeaker, S32 mapHeadPhone, S32 mapBlueTooth, S32 mapHdmi,
                                  S32 mapSpdif, S32 mapAvout, S32 map2_4G) override;
    S32 setAudioInPortSourceMap(S32 mapATV, S32 mapCVBS1, S32 mapCVBS2, S32 mapCVBS3, S32 mapVGA,
                                S32 mapYPBPR1, S32 mapYPBPR2, S32 mapHDMI1, S32 mapHDMI2, S32 mapHDMI3,
                                S32 mapHDMI4) override;
    S32 setNRAttrDefaultValue(VYR_MW_NR_DEFAULTVALUE_S sNRDefauleValue) override;
    S32 setNRAttr(S32 value, VYR_BOOL onOff, VYR_MW_SRC_E src) override;
    S32 setAudioOutKtvInit(VYR_BOOL isInit) override;
    S32 setAllSndOutputMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL onOff) override;
    S32 setOnlySpeakerMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL onOff) override;
    S32 getVyrAudioStreamType(VYR_MW_AUDIO_STREAM_TYPE_E* mode) override;
    VYR_MW_SND_OUTPORT_E audioChannel2Port(VYR_MW_AUDIO_CHANNEL_E channel) override;
    // With ForbidSetMainVol 1 an open stream holds the volume and the mutes
    // (the user unmute still passes) until it is closed.
    S32 openPCMOutPutStream(VYR_MW_SRC_E source, S32 ForbidSetMainVol) override;
    S32 closePCMOutPutStream(VYR_MW_SRC_E source) override;
    // -1 for a null buffer, a negative length or a failed write.
    S32 writePCMOutPutStream(VYR_MW_SRC_E source, CHAR* buf, S32 len) override;
    S32 setPCMDTVGain(VYR_MW_SRC_E source, S32 vol) override;
    S32 setAudioEffectState(VYR_MW_SOUND_EFFECT_TYPE_E audioeffect, S32 mode) override;
    S32 getSocIsSupportDolby(VYR_BOOL* status) override;
    ~VyrHalAudioCtrl() override;

    // The speaker mute arbitration; serialised by vyraudioLock.
    S32 setVyrhalAudioMute(AUDIOMUTETYPE enMuteType);
    // Headphone, microphone or neither: switches the mixer mutes (and in the
    // new mode the amplifier reason); always 0.
    S32 setAudioDeviceType(AUDIODEVICETYPE enDevice);
    // ARC on or off; switching it off clears the track, app and amp reasons.
    S32 setArcEnable(VYR_BOOL onoff);

    S32 setAIAttr();
    S32 getAIAttr();
    S32 setTrackAttr();
    S32 getTrackAttr();
    S32 setSndAttr();
    S32 getSndAttr();
    S32 setAefEnable(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL onoff);
    S32 getAllTrackMute(VYR_BOOL* mute);
    S32 setPowerMusicEnable(VYR_BOOL onoff);
    S32 getPowerMusicEnable(VYR_BOOL* onoff);
    S32 setPowerMusicVolume(U32 volume);
    S32 getPowerMusicVolume(U32* volume);

private:
    VyrHalAudioCtrl();

    VYR_MW_AUDIO_ROUTE_S mRoute[2];
    pthread_t mAudioId;
    VYR_MW_NR_DEFAULTVALUE_S mNRDefauleValue;
    VyrMutex vyraudioLock;

    static VyrHalAudioCtrl* mAudioCtrl;
    static VyrMutex mLockObject;
    static CTvAudio* mCTvAudio;
};

// The controller made at library load.
extern VyrHalAudioCtrl* mVyrHalAudioCtrl;

#endif  // VYRHALAUDIOCTRL_H
