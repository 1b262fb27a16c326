#ifndef VYRCOMMONAUDIOCTRLBASE_H
#define VYRCOMMONAUDIOCTRLBASE_H
// Audio controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonAudioCtrlInterface.h"

class VyrCommonAudioCtrlBase : public VyrCommonAudioCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_AudioCtrl";

    VyrCommonAudioCtrlBase();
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
    S32 notifySpeakerVolume(U32 volume) override;
    S32 setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain) override;
    S32 setAvoutGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) override;
    S32 setSpdifGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) override;
    S32 setARCGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE arcGain) override;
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
    S32 setAudioDemoMode(VYR_MW_AUDIO_DEMO_MODE_E mode, S32 value) override;
    S32 setDigitalAudioDelay(VYR_MW_DIGITAL_AUDIODELAY_S delay) override;
    S32 getAudioEffect(VYR_MW_AUDIO_EFFECT_TYPE_E* effect) override;
    S32 setTreble(S32 treble) override;
    S32 setBass(S32 bass) override;
    S32 setHangModeByPlatform(VYR_MW_SNDLOCATE_E locate) override;
    S32 setDtsDrcState(VYR_BOOL onOff) override;
    S32 setMicrophoneConnect(VYR_BOOL connected) override;
    S32 setBTGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE gain) override;
    S32 setSoundbarAudioInputSource(VYR_MW_SOUNDBAR_AUDIO_INPUT_SOURCE_E input) override;
    VYR_MW_SND_OUTPORT_E audioChannel2Port(VYR_MW_AUDIO_CHANNEL_E channel) override;
    S32 setWISASoundOutputType(VYR_MW_WISA_SOUND_OUTPUT_TYPE_E type) override;
    S32 getOutputList(Array<char*>* list) override;
    S32 getOutputStatus(const char* name, VYR_BOOL* status) override;
    S32 enableOutputStatus(const char* name) override;
    S32 disableOutputStatus(const char* name) override;
    S32 setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain,
                  VYR_BOOL fade) override;
    S32 openPCMOutPutStream(VYR_MW_SRC_E source, S32 ForbidSetMainVol) override;
    S32 closePCMOutPutStream(VYR_MW_SRC_E source) override;
    S32 writePCMOutPutStream(VYR_MW_SRC_E source, CHAR* buf, S32 len) override;
    S32 setPCMDTVGain(VYR_MW_SRC_E source, S32 vol) override;
    S32 setAudioEffectState(VYR_MW_SOUND_EFFECT_TYPE_E audioeffect, S32 mode) override;
    S32 getTrackDelay(U32* delay) override;
    S32 setBtTrackHandle(U32 btTrackHandle) override;
    S32 getSocIsSupportDolby(VYR_BOOL* status) override;
    ~VyrCommonAudioCtrlBase() override;
    S32 getAudioDelay(U32* delay) override;
};

#endif  // VYRCOMMONAUDIOCTRLBASE_H
