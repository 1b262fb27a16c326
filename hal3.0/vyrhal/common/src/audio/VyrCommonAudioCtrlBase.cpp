#include "VyrCommonAudioCtrlBase.h"

#include "vyrhal_report.h"

namespace {
constexpr S32 kNotSupported = -2;
}  // namespace

VyrCommonAudioCtrlInterface::~VyrCommonAudioCtrlInterface() = default;

VyrCommonAudioCtrlBase::VyrCommonAudioCtrlBase() = default;
VyrCommonAudioCtrlBase::~VyrCommonAudioCtrlBase() = default;

S32 VyrCommonAudioCtrlBase::init(VYR_MW_AUDIO_PARAM_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::start(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::stop(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::openInputChannel(VYR_MW_SRC_E, const void*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::closeInputChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::openOutputChannel(VYR_MW_SRC_E, const void*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::closeOutputChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::openAvoutChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::closeAvoutChannel(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setDelay(VYR_MW_SRC_E, U32, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setPreScaler(VYR_MW_SRC_E, const VYR_MW_SND_PRECIGAIN_ATTR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setChannelOffset(VYR_MW_SRC_E, const VYR_MW_SND_ABSGAIN_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setSpdifMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_SPDIF_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setHDMIARCMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_SPDIF_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setTrackMode(VYR_MW_AUDIO_ROUTE_E, VYR_MW_TRACK_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setTrackMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAllTrackMute(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::mute(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, VYR_MW_SND_MUTE_TYPE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::unMute(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, VYR_MW_SND_MUTE_TYPE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::castmute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::notifySpeakerVolume(U32 volume) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,volume=%d\n\n", kDefaultTag, __func__, __LINE__,
                      static_cast<int>(volume));
    return -2;
}

S32 VyrCommonAudioCtrlBase::setVolume(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, DOUBLE) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAvoutGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setSpdifGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setARCGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE arcGain) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,arcGain=%f\n\n", kDefaultTag, __func__, __LINE__,
                      arcGain);
    return -2;
}

S32 VyrCommonAudioCtrlBase::getVoiceOutputState(VYR_BOOL* bVoiceOutput) {
    VYRHAL_CHECK_PTR(bVoiceOutput);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setBalance(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAudioOutPortChannelMap(S32, S32, S32, S32, S32, S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAudioInPortSourceMap(S32, S32, S32, S32, S32, S32, S32, S32, S32, S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setNRAttrDefaultValue(VYR_MW_NR_DEFAULTVALUE_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setNRAttr(S32, VYR_BOOL, VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAudioOutKtvInit(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAllSndOutputMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setOnlySpeakerMute(VYR_MW_AUDIO_ROUTE_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getVyrAudioStreamType(VYR_MW_AUDIO_STREAM_TYPE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAudioDemoMode(VYR_MW_AUDIO_DEMO_MODE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setDigitalAudioDelay(VYR_MW_DIGITAL_AUDIODELAY_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getAudioEffect(VYR_MW_AUDIO_EFFECT_TYPE_E* effect) {
    VYRHAL_CHECK_PTR(effect);
    *effect = VYR_MW_AUDIO_EFFECT_UNKOWN;
    return kNotSupported;
}

S32 VyrCommonAudioCtrlBase::setTreble(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setBass(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setHangModeByPlatform(VYR_MW_SNDLOCATE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setDtsDrcState(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setMicrophoneConnect(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setBTGain(VYR_MW_AUDIO_ROUTE_E, DOUBLE) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setSoundbarAudioInputSource(VYR_MW_SOUNDBAR_AUDIO_INPUT_SOURCE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

VYR_MW_SND_OUTPORT_E VyrCommonAudioCtrlBase::audioChannel2Port(VYR_MW_AUDIO_CHANNEL_E channel) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d:channel=%d\n\n", kDefaultTag, __func__, __LINE__,
                      channel);
    return VYR_MW_SND_OUTPORT_BUTT;
}

S32 VyrCommonAudioCtrlBase::setWISASoundOutputType(VYR_MW_WISA_SOUND_OUTPUT_TYPE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getOutputList(Array<char*>* list) {
    VYRHAL_CHECK_PTR(list);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getOutputStatus(const char*, VYR_BOOL* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::enableOutputStatus(const char*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::disableOutputStatus(const char*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setVolume(VYR_MW_AUDIO_ROUTE_E, VYR_MW_SND_OUTPORT_E, DOUBLE, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::openPCMOutPutStream(VYR_MW_SRC_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::closePCMOutPutStream(VYR_MW_SRC_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::writePCMOutPutStream(VYR_MW_SRC_E, CHAR*, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setPCMDTVGain(VYR_MW_SRC_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setAudioEffectState(VYR_MW_SOUND_EFFECT_TYPE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getTrackDelay(U32* delay) {
    VYRHAL_CHECK_PTR(delay);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::setBtTrackHandle(U32 btTrackHandle) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d:btTrackHandle=0x%X\n\n", kDefaultTag, __func__,
                      __LINE__, btTrackHandle);
    return -2;
}

S32 VyrCommonAudioCtrlBase::getSocIsSupportDolby(VYR_BOOL* status) {
    VYRHAL_CHECK_PTR(status);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAudioCtrlBase::getAudioDelay(U32* delay) {
    VYRHAL_CHECK_PTR(delay);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
