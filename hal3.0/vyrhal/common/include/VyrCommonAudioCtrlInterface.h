#ifndef VYRCOMMONAUDIOCTRLINTERFACE_H
#define VYRCOMMONAUDIOCTRLINTERFACE_H
// Audio controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonAudioCtrlInterface {
public:
    // Operations in their fixed order; the destructor pair stands before the
    // last one, getAudioDelay.
    virtual S32 init(VYR_MW_AUDIO_PARAM_S audioParam) = 0;
    virtual S32 deInit() = 0;
    virtual S32 start(VYR_MW_SRC_E source) = 0;
    virtual S32 stop(VYR_MW_SRC_E source) = 0;
    virtual S32 openInputChannel(VYR_MW_SRC_E source, const void* aiAppendAttr) = 0;
    virtual S32 closeInputChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 openOutputChannel(VYR_MW_SRC_E source, const void* aiAppendAttr) = 0;
    virtual S32 closeOutputChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 openAvoutChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 closeAvoutChannel(VYR_MW_SRC_E source) = 0;
    virtual S32 setDelay(VYR_MW_SRC_E source, U32 InternalDelayMS, U32 externalPanelDelayMS) = 0;
    virtual S32 setPreScaler(VYR_MW_SRC_E source, const VYR_MW_SND_PRECIGAIN_ATTR_S* absGain) = 0;
    virtual S32 setChannelOffset(VYR_MW_SRC_E source, const VYR_MW_SND_ABSGAIN_S* absGain) = 0;
    virtual S32 setSpdifMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_SPDIF_MODE_E spdifMode) = 0;
    virtual S32 setHDMIARCMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_SPDIF_MODE_E arcDifMode) = 0;
    virtual S32 setTrackMode(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_TRACK_MODE_E track) = 0;
    virtual S32 setTrackMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL mute) = 0;
    virtual S32 setAllTrackMute(VYR_BOOL mute) = 0;
    virtual S32 mute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, VYR_MW_SND_MUTE_TYPE_E type) = 0;
    virtual S32 unMute(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port,
                       VYR_MW_SND_MUTE_TYPE_E type) = 0;
    virtual S32 castmute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL mute) = 0;
    virtual S32 notifySpeakerVolume(U32 volume) = 0;
    virtual S32 setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain) = 0;
    virtual S32 setAvoutGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) = 0;
    virtual S32 setSpdifGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE dbGain) = 0;
    virtual S32 setARCGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE arcGain) = 0;
    virtual S32 getVoiceOutputState(VYR_BOOL* bVoiceOutput) = 0;
    virtual S32 setBalance(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, U32 balance) = 0;
    virtual S32 setAudioOutPortChannelMap(S32 mapSpeaker, S32 mapHeadPhone, S32 mapBlueTooth, S32 mapHdmi,
                                          S32 mapSpdif, S32 mapAvout, S32 map2_4G) = 0;
    virtual S32 setAudioInPortSourceMap(S32 mapATV, S32 mapCVBS1, S32 mapCVBS2, S32 mapCVBS3, S32 mapVGA,
                                        S32 mapYPBPR1, S32 mapYPBPR2, S32 mapHDMI1, S32 mapHDMI2,
                                        S32 mapHDMI3, S32 mapHDMI4) = 0;
    virtual S32 setNRAttrDefaultValue(VYR_MW_NR_DEFAULTVALUE_S sNRDefauleValue) = 0;
    virtual S32 setNRAttr(S32 value, VYR_BOOL onOff, VYR_MW_SRC_E src) = 0;
    virtual S32 setAudioOutKtvInit(VYR_BOOL isInit) = 0;
    virtual S32 setAllSndOutputMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL onOff) = 0;
    virtual S32 setOnlySpeakerMute(VYR_MW_AUDIO_ROUTE_E route, VYR_BOOL onOff) = 0;
    virtual S32 getVyrAudioStreamType(VYR_MW_AUDIO_STREAM_TYPE_E* mode) = 0;
    virtual S32 setAudioDemoMode(VYR_MW_AUDIO_DEMO_MODE_E mode, S32 value) = 0;
    virtual S32 setDigitalAudioDelay(VYR_MW_DIGITAL_AUDIODELAY_S delay) = 0;
    virtual S32 getAudioEffect(VYR_MW_AUDIO_EFFECT_TYPE_E* effect) = 0;
    virtual S32 setTreble(S32 treble) = 0;
    virtual S32 setBass(S32 bass) = 0;
    virtual S32 setHangModeByPlatform(VYR_MW_SNDLOCATE_E locate) = 0;
    virtual S32 setDtsDrcState(VYR_BOOL onOff) = 0;
    virtual S32 setMicrophoneConnect(VYR_BOOL connected) = 0;
    virtual S32 setBTGain(VYR_MW_AUDIO_ROUTE_E route, DOUBLE gain) = 0;
    virtual S32 setSoundbarAudioInputSource(VYR_MW_SOUNDBAR_AUDIO_INPUT_SOURCE_E input) = 0;
    virtual VYR_MW_SND_OUTPORT_E audioChannel2Port(VYR_MW_AUDIO_CHANNEL_E channel) = 0;
    virtual S32 setWISASoundOutputType(VYR_MW_WISA_SOUND_OUTPUT_TYPE_E type) = 0;
    virtual S32 getOutputList(Array<char*>* list) = 0;
    virtual S32 getOutputStatus(const char* name, VYR_BOOL* status) = 0;
    virtual S32 enableOutputStatus(const char* name) = 0;
    virtual S32 disableOutputStatus(const char* name) = 0;
    virtual S32 setVolume(VYR_MW_AUDIO_ROUTE_E route, VYR_MW_SND_OUTPORT_E port, DOUBLE volDBGain,
                          VYR_BOOL fade) = 0;
    virtual S32 openPCMOutPutStream(VYR_MW_SRC_E source, S32 ForbidSetMainVol) = 0;
    virtual S32 closePCMOutPutStream(VYR_MW_SRC_E source) = 0;
    virtual S32 writePCMOutPutStream(VYR_MW_SRC_E source, CHAR* buf, S32 len) = 0;
    virtual S32 setPCMDTVGain(VYR_MW_SRC_E source, S32 vol) = 0;
    virtual S32 setAudioEffectState(VYR_MW_SOUND_EFFECT_TYPE_E audioeffect, S32 mode) = 0;
    virtual S32 getTrackDelay(U32* delay) = 0;
    virtual S32 setBtTrackHandle(U32 btTrackHandle) = 0;
    virtual S32 getSocIsSupportDolby(VYR_BOOL* status) = 0;
    virtual ~VyrCommonAudioCtrlInterface();
    virtual S32 getAudioDelay(U32* delay) = 0;
};

#endif  // VYRCOMMONAUDIOCTRLINTERFACE_H
