#include "vyrsoc/audio.h"

#include <cstring>

namespace vyrsoc::sim {

Family<AudioState>& audio() {
    static Family<AudioState>* family = new Family<AudioState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::audio;
using vyrsoc::sim::AudioState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

// A call that changes state: logged, then applied unless programmed to fail.
template <class Apply>
int change(const char* function, const std::string& text, Apply apply) {
    record(function, text);
    int result = resultOr(function, 0);
    if (result >= 0) {
        audio().edit([&](AudioState& s) { apply(s); });
    }
    return result;
}

}  // namespace

CTvAudio* CTvAudio::getInstance() {
    static CTvAudio* instance = new CTvAudio();  // never destroyed: used during exit
    return instance;
}

int CTvAudio::setMasterVolumeMute(bool mute) {
    return change("setMasterVolumeMute", args(mute), [&](AudioState& s) { s.masterMute = mute; });
}

int CTvAudio::setAMPMute(int mute) {
    return change("setAMPMute", args(mute), [&](AudioState& s) { s.ampMute = mute; });
}

int CTvAudio::setTrackMute(bool mute) {
    return change("setTrackMute", args(mute), [&](AudioState& s) { s.trackMute = mute; });
}

int CTvAudio::setSpdifMute(bool mute) {
    return change("setSpdifMute", args(mute), [&](AudioState& s) { s.spdifMute = mute; });
}

int CTvAudio::setDeviceConnectionState(bool connected) {
    return change("setDeviceConnectionState", args(connected),
                  [&](AudioState& s) { s.arcConnected = connected; });
}

int CTvAudio::mapSourcetoAudiotupe(tv_source_input_t source) {
    record("mapSourcetoAudiotupe", args(source));
    int type = 0;
    switch (source) {
        case SOURCE_TV:
        case SOURCE_ADTV:
            type = 1;
            break;
        case SOURCE_AV1:
        case SOURCE_AV2:
        case SOURCE_YPBPR1:
        case SOURCE_YPBPR2:
        case SOURCE_VGA:
            type = 2;
            break;
        case SOURCE_HDMI1:
        case SOURCE_HDMI2:
        case SOURCE_HDMI3:
        case SOURCE_HDMI4:
            type = 3;
            break;
        case SOURCE_SPDIF:
            type = 4;
            break;
        default:
            break;
    }
    return resultOr("mapSourcetoAudiotupe", type);
}

int CTvAudio::create_audio_patch(int type) {
    return change("create_audio_patch", args(type), [&](AudioState& s) { s.patchType = type; });
}

int CTvAudio::release_audio_patch() {
    return change("release_audio_patch", "", [](AudioState& s) { s.patchType = -1; });
}

int CTvAudio::setLineinSwitch(int line) {
    return change("setLineinSwitch", args(line), [&](AudioState& s) { s.lineIn = line; });
}

int CTvAudio::getAudioPatchState() {
    record("getAudioPatchState");
    return resultOr("getAudioPatchState", audio().get().patchType >= 0 ? 1 : 0);
}

int CTvAudio::setSpdifMode(int mode) {
    return change("setSpdifMode", args(mode), [&](AudioState& s) { s.spdifMode = mode; });
}

int CTvAudio::getHdmiAudiotype() {
    record("getHdmiAudiotype");
    return resultOr("getHdmiAudiotype", audio().get().hdmiAudioType);
}

int CTvAudio::set_ShortAudio_Descriptor(unsigned char* sad, unsigned int length) {
    std::string bytes = sad != nullptr ? vyrsoc::sim::hexBytes(sad, length) : std::string("(null)");
    record("set_ShortAudio_Descriptor", args(bytes, length));
    int result = resultOr("set_ShortAudio_Descriptor", sad != nullptr || length == 0 ? 0 : -1);
    if (result >= 0) {
        audio().edit(
            [&](AudioState& s) { s.shortAudioDescriptor.assign(sad, sad == nullptr ? sad : sad + length); });
    }
    return result;
}

int CTvAudio::set_voice_volume(int volume, int output) {
    return change("set_voice_volume", args(volume, output), [&](AudioState& s) { s.voiceVolume = volume; });
}

int CTvAudio::setPreScaler(tv_source_input_t source, float gain) {
    return change("setPreScaler", args(source, gain), [&](AudioState& s) { s.preScaler[source] = gain; });
}

int CTvAudio::set_dtv_source_gain(int gain) {
    return change("set_dtv_source_gain", args(gain), [&](AudioState& s) { s.dtvGain = gain; });
}

int CTvAudio::setAudioDelay(int delayMs) {
    return change("setAudioDelay", args(delayMs), [&](AudioState& s) { s.delayMs = delayMs; });
}

int CTvAudio::aml_open_output_stream() {
    record("aml_open_output_stream");
    int result = resultOr("aml_open_output_stream", audio().get().streamOpen ? -1 : 0);
    if (result >= 0) {
        audio().edit([](AudioState& s) {
            s.streamOpen = 1;
            s.streamBytes = 0;
        });
    }
    return result;
}

int CTvAudio::aml_close_output_stream() {
    record("aml_close_output_stream");
    int result = resultOr("aml_close_output_stream", audio().get().streamOpen ? 0 : -1);
    if (result >= 0) {
        audio().edit([](AudioState& s) { s.streamOpen = 0; });
    }
    return result;
}

int CTvAudio::aml_stream_write(const void* buffer, size_t bytes) {
    record("aml_stream_write", args(buffer != nullptr ? "buf" : "(null)", bytes));
    AudioState now = audio().get();
    int natural = now.streamOpen && buffer != nullptr ? static_cast<int>(bytes) : -1;
    int result = resultOr("aml_stream_write", natural);
    if (result > 0) {
        audio().edit([&](AudioState& s) { s.streamBytes += static_cast<size_t>(result); });
    }
    return result;
}

int CTvAudio::setDrcEnable(int enable) {
    return change("setDrcEnable", args(enable), [&](AudioState& s) { s.drcEnable = enable; });
}

int CTvAudio::setDrc(float threshold, int attack, int release) {
    return change("setDrc", args(threshold, attack, release),
                  [&](AudioState& s) { s.drcThreshold = threshold; });
}

int CTvAudio::setPeqEnable(int enable) {
    return change("setPeqEnable", args(enable), [&](AudioState& s) { s.peqEnable = enable; });
}

int CTvAudio::setPeq(float gain, float q, int freq, int filterType, int band) {
    return change("setPeq", args(gain, q, freq, filterType, band), [&](AudioState& s) {
        s.peq[band] = vyrsoc::sim::PeqBand{gain, q, freq, filterType};
    });
}

extern "C" {

int setHpeqEnable(int enable) {
    return change("setHpeqEnable", args(enable), [&](AudioState& s) { s.hpeqEnable = enable; });
}

int setHpeqData(signed char* gains) {
    if (gains == nullptr) {
        record("setHpeqData", "(null)");
        return resultOr("setHpeqData", -1);
    }
    return change("setHpeqData", args(gains[0], gains[1], gains[2], gains[3], gains[4]),
                  [&](AudioState& s) { std::memcpy(s.hpeqGains, gains, sizeof s.hpeqGains); });
}

int setSurroundEnable(int enable) {
    return change("setSurroundEnable", args(enable), [&](AudioState& s) { s.surroundEnable = enable; });
}

int setSurroundLevel(int level) {
    return change("setSurroundLevel", args(level), [&](AudioState& s) { s.surroundLevel = level; });
}

int setAvlEnalbe(int enable) {
    return change("setAvlEnalbe", args(enable), [&](AudioState& s) { s.avlEnable = enable; });
}

int setAvlThreshold(int threshold) {
    return change("setAvlThreshold", args(threshold), [&](AudioState& s) { s.avlThreshold = threshold; });
}

int setAvlAttackTime(int time) {
    return change("setAvlAttackTime", args(time), [&](AudioState& s) { s.avlAttack = time; });
}

int setAvlReleaseTime(int time) {
    return change("setAvlReleaseTime", args(time), [&](AudioState& s) { s.avlRelease = time; });
}

int setAmlBalanceEnable(int enable) {
    return change("setAmlBalanceEnable", args(enable), [&](AudioState& s) { s.balanceEnable = enable; });
}

int setAmlBalanceLevel(int level) {
    return change("setAmlBalanceLevel", args(level), [&](AudioState& s) { s.balanceLevel = level; });
}

int setStenhancerMode(int mode) {
    return change("setStenhancerMode", args(mode), [&](AudioState& s) { s.enhancerMode = mode; });
}

int setStenhancerEnalbe(int enable) {
    return change("setStenhancerEnalbe", args(enable), [&](AudioState& s) { s.enhancerEnable = enable; });
}

}  // extern "C"
