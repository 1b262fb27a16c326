#pragma once
// TV audio: the SoC's audio object CTvAudio (mute paths, input patch, output
// modes, volume, prescaler, the PCM output stream, delay, DRC and PEQ, the
// ARC descriptors) and the vendor's built-in effect functions.
//
// Simulated: mute flags, the audio patch of the current input, the line-in
// selector, the SPDIF/ARC output mode, the voice volume, the prescaler per
// source, an output stream that counts the bytes written, DRC and PEQ
// settings, and the effect settings. Tests program them through
// vyrsoc::sim::audio().
#include <cstddef>
#include <map>
#include <vector>

#include "vyrsoc/sim.h"
#include "vyrsoc/tvin.h"

// The SoC's audio object. getInstance() is safe during static initialisation
// and from any thread; the object lives until the process ends.
class CTvAudio {
public:
    static CTvAudio* getInstance();

    // Mute paths: 0 on success.
    int setMasterVolumeMute(bool mute);
    int setAMPMute(int mute);
    int setTrackMute(bool mute);
    int setSpdifMute(bool mute);
    // An ARC device connected (true) or gone.
    int setDeviceConnectionState(bool connected);

    // Input path: the audio type of a source (0 none, 1 tuner, 2 line in,
    // 3 HDMI, 4 SPDIF), the patch from that type to the speaker, the line-in
    // selector (1 or 2).
    int mapSourcetoAudiotupe(tv_source_input_t source);
    int create_audio_patch(int type);
    int release_audio_patch();
    int setLineinSwitch(int line);
    // 1 while a patch is active.
    int getAudioPatchState();

    // Digital outputs: 0 PCM, 1 raw, 3 passthrough (SPDIF and ARC share it).
    int setSpdifMode(int mode);
    // The HDMI input's stream: 0 PCM, 1 AC3, 2 E-AC3, 3 DTS, 4 DTS-HD, 5 TrueHD.
    int getHdmiAudiotype();
    // Short audio descriptors offered to the ARC receiver.
    int set_ShortAudio_Descriptor(unsigned char* sad, unsigned int length);

    // Volume 0..100 on an output (4: the speaker); prescaler in thousandths of a dB.
    int set_voice_volume(int volume, int output);
    int setPreScaler(tv_source_input_t source, float gain);
    int set_dtv_source_gain(int gain);
    int setAudioDelay(int delayMs);

    // PCM output stream: one at a time. A write answers the bytes taken, -1
    // when no stream is open or the buffer is null.
    int aml_open_output_stream();
    int aml_close_output_stream();
    int aml_stream_write(const void* buffer, size_t bytes);

    // Dynamic range control and the ten-band parametric EQ.
    int setDrcEnable(int enable);
    int setDrc(float threshold, int attack, int release);
    int setPeqEnable(int enable);
    int setPeq(float gain, float q, int freq, int filterType, int band);

private:
    CTvAudio() = default;
};

extern "C" {
// Vendor effects of the SoC audio library: 0 on success.
int setHpeqEnable(int enable);
int setHpeqData(signed char* gains);  // five band gains
int setSurroundEnable(int enable);
int setSurroundLevel(int level);
int setAvlEnalbe(int enable);
int setAvlThreshold(int threshold);
int setAvlAttackTime(int time);
int setAvlReleaseTime(int time);
int setAmlBalanceEnable(int enable);
int setAmlBalanceLevel(int level);
int setStenhancerMode(int mode);
int setStenhancerEnalbe(int enable);
}

namespace vyrsoc::sim {

struct PeqBand {
    float gain = 0;
    float q = 0;
    int freq = 0;
    int filterType = 0;
};

struct AudioState {
    int masterMute = 0;
    int ampMute = 0;
    int trackMute = 0;
    int spdifMute = 0;
    int arcConnected = 0;
    int patchType = -1;  // -1: no patch
    int lineIn = 0;
    int spdifMode = 0;
    int hdmiAudioType = 0;  // answered by getHdmiAudiotype
    std::vector<unsigned char> shortAudioDescriptor;
    int voiceVolume = 0;
    std::map<int, float> preScaler;  // by source
    int dtvGain = 0;
    int delayMs = 0;
    int streamOpen = 0;
    size_t streamBytes = 0;
    int drcEnable = 0;
    float drcThreshold = 0;
    int peqEnable = 0;
    std::map<int, PeqBand> peq;  // by band
    int hpeqEnable = 0;
    signed char hpeqGains[5] = {0, 0, 0, 0, 0};
    int surroundEnable = 0;
    int surroundLevel = 0;
    int avlEnable = 0;
    int avlThreshold = 0;
    int avlAttack = 0;
    int avlRelease = 0;
    int balanceEnable = 0;
    int balanceLevel = 0;
    int enhancerMode = 0;
    int enhancerEnable = 0;
};

Family<AudioState>& audio();

}  // namespace vyrsoc::sim
