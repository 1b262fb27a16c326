// The audio controller's routing and output: volume, the PCM stream and its
// hold on volume and mutes, input channels and patches, SPDIF and ARC modes,
// the output-port map, prescaler, stream type, delay, balance and DTV gain.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "audioctrl_state.h"
#include "vyrflasheep.h"
#include "vyrsoc/audio.h"
#include "vyrtest/capture.h"

namespace sim = vyrsoc::sim;
using audiotest::AudioBoard;
using audiotest::log;

namespace {

using Lines = std::vector<std::string>;

class AudioRouting : public AudioBoard {
protected:
    void SetUp() override {
        AudioBoard::SetUp();
        board(0);
        ASSERT_EQ(initController(), 0);
        clearLog();
    }
    S32 mainVolume(DOUBLE volume, VYR_MW_SND_OUTPORT_E port = VYR_MW_SND_OUTPORT_I2S0) {
        return ctrl->setVolume(VYR_MW_AUDIO_ROUTE0, port, volume);
    }
    S32 muteAll() { return ctrl->mute(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_OUTPORT_ALL, VYR_MW_SND_MUTE_IRCTRL); }
    S32 unMuteAt(VYR_MW_SND_OUTPORT_E port) {
        return ctrl->unMute(VYR_MW_AUDIO_ROUTE0, port, VYR_MW_SND_MUTE_IRCTRL);
    }
};

}  // namespace

TEST_F(AudioRouting, VolumeGoesToTheSpeakerOnly) {
    EXPECT_EQ(mainVolume(0.5), 0);
    EXPECT_EQ(log(), Lines{"set_voice_volume(50, 4)"});
    EXPECT_FLOAT_EQ(tmp_volume.load(), 50.0f);
    clearLog();
    EXPECT_EQ(ctrl->setVolume(VYR_MW_AUDIO_ROUTE1, VYR_MW_SND_OUTPORT_DAC0, 0.25), 0);
    EXPECT_TRUE(sim::calls().empty());
    EXPECT_FLOAT_EQ(tmp_volume.load(), 25.0f) << "kept for the unmute log";
    sim::queueResult("set_voice_volume", -3);
    EXPECT_EQ(mainVolume(0.1), -3);

    vyrtest::CaptureFd out(1);
    clearLog();
    EXPECT_EQ(ctrl->setVolume(static_cast<VYR_MW_AUDIO_ROUTE_E>(2), VYR_MW_SND_OUTPORT_I2S0, 0.5), -1);
    std::string text = out.finish();
    EXPECT_NE(text.find("VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT assert fail!"),
              std::string::npos)
        << text;
    EXPECT_TRUE(sim::calls().empty());
}

TEST_F(AudioRouting, GainsTheSocIntCannotHoldAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double gain : {std::nan(""), inf, -inf, 1e300, 21474836.48, -21474840.0}) {
        tmp_volume = 7.0f;
        EXPECT_EQ(mainVolume(gain), -1) << gain;
        EXPECT_EQ(ctrl->setVolume(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_OUTPORT_DAC0, gain), -1) << gain;
        EXPECT_FLOAT_EQ(tmp_volume.load(), 7.0f) << gain;
    }
    for (S32 vol : {std::numeric_limits<S32>::max(), std::numeric_limits<S32>::min(), 21474837, -21474840}) {
        EXPECT_EQ(ctrl->setPCMDTVGain(VYR_MW_SRC_DIG1, vol), -1) << vol;
    }
    EXPECT_TRUE(sim::calls().empty()) << ::testing::PrintToString(log());
    // The largest gains that fit still go through.
    EXPECT_EQ(mainVolume(21474835.0), 0);
    EXPECT_EQ(ctrl->setPCMDTVGain(VYR_MW_SRC_DIG1, -21474836), 0);
    EXPECT_EQ(log(), (Lines{"set_voice_volume(2147483520, 4)", "set_dtv_source_gain(-2147483648)"}));
}

TEST_F(AudioRouting, OpenStreamHoldsVolumeAndMutesUntilClosed) {
    EXPECT_EQ(ctrl->openPCMOutPutStream(VYR_MW_SRC_MEDIA1, 1), 0);
    clearLog();
    EXPECT_EQ(mainVolume(0.5), 0);
    EXPECT_EQ(muteAll(), 0);
    EXPECT_EQ(unMuteAt(VYR_MW_SND_OUTPORT_I2S0), 0);
    EXPECT_TRUE(sim::calls().empty()) << ::testing::PrintToString(log());
    // The user's unmute gets through.
    EXPECT_EQ(unMuteAt(VYR_MW_SND_OUTPORT_ALL), 0);
    EXPECT_EQ(log(), Lines{"setMasterVolumeMute(0)"});
    clearLog();
    EXPECT_EQ(ctrl->closePCMOutPutStream(VYR_MW_SRC_MEDIA1), 0);
    EXPECT_EQ(mainVolume(0.5), 0);
    EXPECT_EQ(muteAll(), 0);
    EXPECT_EQ(log(),
              (Lines{"aml_close_output_stream()", "set_voice_volume(50, 4)", "setMasterVolumeMute(1)"}));
    // A stream opened without the hold leaves the volume alone.
    clearLog();
    EXPECT_EQ(ctrl->openPCMOutPutStream(VYR_MW_SRC_MEDIA1, 0), 0);
    EXPECT_EQ(mainVolume(0.2), 0);
    EXPECT_EQ(log(), (Lines{"aml_open_output_stream()", "set_voice_volume(20, 4)"}));
}

TEST_F(AudioRouting, FailedOpenLeavesVolumeAndMuteWorking) {
    sim::queueResult("aml_open_output_stream", -1);
    EXPECT_EQ(ctrl->openPCMOutPutStream(VYR_MW_SRC_MEDIA1, 1), -1);
    EXPECT_EQ(isPCMOutPutStream, 0);
    clearLog();
    EXPECT_EQ(mainVolume(0.3), 0);
    EXPECT_EQ(muteAll(), 0);
    EXPECT_EQ(log(), (Lines{"set_voice_volume(30, 4)", "setMasterVolumeMute(1)"}));
}

TEST_F(AudioRouting, WritesReportFailures) {
    char pcm[64] = {};
    // No stream open: the SoC refuses the write.
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, pcm, sizeof pcm), -1);
    ASSERT_EQ(ctrl->openPCMOutPutStream(VYR_MW_SRC_MEDIA1, 1), 0);
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, pcm, sizeof pcm), 0);
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, pcm, 0), 0);
    EXPECT_EQ(sim::audio().get().streamBytes, sizeof pcm);
    clearLog();
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, nullptr, 16), -1);
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, pcm, -1), -1);
    EXPECT_TRUE(sim::calls().empty()) << "refused before the SoC";
    sim::queueResult("aml_stream_write", -5);
    EXPECT_EQ(ctrl->writePCMOutPutStream(VYR_MW_SRC_MEDIA1, pcm, sizeof pcm), -1);
    EXPECT_EQ(ctrl->closePCMOutPutStream(VYR_MW_SRC_MEDIA1), 0);
}

namespace {
struct InputCase {
    VYR_MW_SRC_E source;
    S32 cvbs1Path;
    S32 cvbs2Path;
    Lines open;
    Lines close;
};
}  // namespace

TEST_F(AudioRouting, InputChannelsMakeTheSourcesPatch) {
    const InputCase cases[] = {
        {VYR_MW_SRC_HDMI4,
         -1,
         -1,
         {"mapSourcetoAudiotupe(7)", "create_audio_patch(3)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_HDMI1,
         -1,
         -1,
         {"mapSourcetoAudiotupe(5)", "create_audio_patch(3)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_ATV,
         -1,
         -1,
         {"mapSourcetoAudiotupe(0)", "create_audio_patch(1)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_YPBPR1, -1, -1, {"mapSourcetoAudiotupe(11)"}, {}},
        {VYR_MW_SRC_MEDIA2, -1, -1, {"mapSourcetoAudiotupe(10)"}, {}},
        {static_cast<VYR_MW_SRC_E>(40), -1, -1, {"mapSourcetoAudiotupe(11)"}, {}},
        {VYR_MW_SRC_CVBS1,
         -1,
         -1,
         {"mapSourcetoAudiotupe(1)", "create_audio_patch(2)", "setLineinSwitch(1)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_CVBS1,
         2,
         -1,
         {"mapSourcetoAudiotupe(2)", "create_audio_patch(2)", "setLineinSwitch(2)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_CVBS1,
         7,
         -1,
         {"mapSourcetoAudiotupe(1)", "create_audio_patch(2)", "setLineinSwitch(1)"},
         {"release_audio_patch()"}},
        {VYR_MW_SRC_CVBS3,
         -1,
         1,
         {"mapSourcetoAudiotupe(1)", "create_audio_patch(2)", "setLineinSwitch(1)"},
         {"release_audio_patch()"}},
    };
    for (const InputCase& c : cases) {
        ASSERT_EQ(ctrl->setAudioInPortSourceMap(0, c.cvbs1Path, c.cvbs2Path, 0, 0, 0, 0, 0, 0, 0, 0), 0);
        clearLog();
        EXPECT_EQ(ctrl->openInputChannel(c.source, nullptr), 0) << c.source;
        EXPECT_EQ(log(), c.open) << c.source << " paths " << c.cvbs1Path << "/" << c.cvbs2Path;
        clearLog();
        EXPECT_EQ(ctrl->closeInputChannel(c.source), 0) << c.source;
        EXPECT_EQ(log(), c.close) << c.source;
    }
    // The patch state answers the voice output query.
    ASSERT_EQ(ctrl->openInputChannel(VYR_MW_SRC_HDMI2, nullptr), 0);
    VYR_BOOL voice = VYR_FALSE;
    EXPECT_EQ(ctrl->getVoiceOutputState(&voice), 0);
    EXPECT_EQ(voice, VYR_TRUE);
    ASSERT_EQ(ctrl->closeInputChannel(VYR_MW_SRC_HDMI2), 0);
    EXPECT_EQ(ctrl->getVoiceOutputState(&voice), 0);
    EXPECT_EQ(voice, VYR_FALSE);
    EXPECT_EQ(ctrl->getVoiceOutputState(nullptr), -1);
}

TEST_F(AudioRouting, SpdifAndArcShareTheOutputMode) {
    struct Case {
        VYR_MW_SND_SPDIF_MODE_E mode;
        int spdif;
        int arc;
    };
    for (Case c :
         {Case{VYR_MW_SND_SPDIF_MODE_LPCM, 0, 0}, Case{VYR_MW_SND_SPDIF_MODE_RAW, 1, 1},
          Case{VYR_MW_SND_ARC_MODE_PASSTHROUGH, 3, 3}, Case{VYR_MW_SND_SPDIF_DEFINE_BY_PLATFORM, 0, 3}}) {
        clearLog();
        EXPECT_EQ(ctrl->setSpdifMode(VYR_MW_AUDIO_ROUTE0, c.mode), 0);
        EXPECT_EQ(ctrl->setHDMIARCMode(VYR_MW_AUDIO_ROUTE0, c.mode), 0);
        EXPECT_EQ(log(), (Lines{"setSpdifMode(" + std::to_string(c.spdif) + ")",
                                "setSpdifMode(" + std::to_string(c.arc) + ")"}))
            << c.mode;
    }
    sim::queueResult("setSpdifMode", -2);
    EXPECT_EQ(ctrl->setSpdifMode(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_SPDIF_MODE_RAW), -2);
}

TEST_F(AudioRouting, PortMapAndTheNewModesOwnPorts) {
    const VYR_MW_AUDIO_CHANNEL_E channels[] = {
        VYR_MW_AUDIO_CHANNEL_SPEAKER, VYR_MW_AUDIO_CHANNEL_HEADPHONE, VYR_MW_AUDIO_CHANNEL_BLUETOOTH,
        VYR_MW_AUDIO_CHANNEL_HDMI,    VYR_MW_AUDIO_CHANNEL_SPDIF,     VYR_MW_AUDIO_CHANNEL_AVOUT,
        VYR_MW_AUDIO_CHANNEL_24G,     VYR_MW_AUDIO_CHANNEL_HDMI_ARC,  VYR_MW_AUDIO_CHANNEL_BUTT,
    };
    auto ports = [&] {
        std::vector<int> out;
        for (VYR_MW_AUDIO_CHANNEL_E channel : channels) {
            out.push_back(ctrl->audioChannel2Port(channel));
        }
        return out;
    };
    EXPECT_EQ(ports(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 32767, 32767})) << "before the map is set";
    EXPECT_EQ(ctrl->setAudioOutPortChannelMap(1, 80, 5, 3, 3, 81, 82), 0);
    EXPECT_EQ(ports(), (std::vector<int>{1, 80, 5, 3, 3, 81, 82, 32767, 32767}));
    bIsVyrMuteNewMode = 1;
    EXPECT_EQ(ctrl->setAudioOutPortChannelMap(1, 80, 5, 3, 3, 81, 82), 0);
    EXPECT_EQ(ports(), (std::vector<int>{1, 80, 32768, 4, 3, 81, 82, 32767, 32767}));
    EXPECT_TRUE(sim::calls().empty());
}

TEST_F(AudioRouting, PrescalerOnlyOnAProgrammedBoard) {
    const VYR_MW_SND_PRECIGAIN_ATTR_S gain{-3, 500};
    for (uint8_t code : {0, 255}) {
        VyrFlashEepClose();
        board(code);
        clearLog();
        EXPECT_EQ(ctrl->setPreScaler(VYR_MW_SRC_HDMI1, &gain), 0);
        EXPECT_TRUE(sim::calls().empty()) << int(code);
    }
    VyrFlashEepClose();
    board(5);
    clearLog();
    EXPECT_EQ(ctrl->setPreScaler(VYR_MW_SRC_HDMI1, &gain), 0);
    EXPECT_EQ(ctrl->setPreScaler(VYR_MW_SRC_VGA, &gain), 0);
    EXPECT_EQ(log(), (Lines{"setPreScaler(5, -2500)", "setPreScaler(11, -2500)"}));
    EXPECT_EQ(ctrl->setPreScaler(VYR_MW_SRC_HDMI1, nullptr), -1);
}

TEST_F(AudioRouting, StreamTypeDelayBalanceAndDtvGain) {
    const std::pair<int, VYR_MW_AUDIO_STREAM_TYPE_E> types[] = {
        {0, VYR_MW_AUDIO_STREAM_TYPE_PCM},
        {1, VYR_MW_AUDIO_STREAM_TYPE_AC3},
        {2, VYR_MW_AUDIO_STREAM_TYPE_AC3_PLUS},
        {3, VYR_MW_AUDIO_STREAM_TYPE_DTS},
        {4, VYR_MW_AUDIO_STREAM_TYPE_DTS_HD_MASTER_AUDIO},
        {5, VYR_MW_AUDIO_STREAM_TYPE_TRUEHD},
        {9, VYR_MW_AUDIO_STREAM_TYPE_PCM},
    };
    for (const auto& t : types) {
        sim::audio().edit([&](sim::AudioState& s) { s.hdmiAudioType = t.first; });
        VYR_MW_AUDIO_STREAM_TYPE_E mode = VYR_MW_AUDIO_STREAM_TYPE_BUTT;
        EXPECT_EQ(ctrl->getVyrAudioStreamType(&mode), 0);
        EXPECT_EQ(mode, t.second) << t.first;
    }
    EXPECT_EQ(static_cast<int>(VYR_MW_AUDIO_STREAM_TYPE_AC3), 6);
    EXPECT_EQ(static_cast<int>(VYR_MW_AUDIO_STREAM_TYPE_TRUEHD), 29);
    EXPECT_EQ(static_cast<int>(VYR_MW_AUDIO_STREAM_TYPE_DTS_HD_MASTER_AUDIO), 32);
    clearLog();
    EXPECT_EQ(ctrl->setDelay(VYR_MW_SRC_HDMI1, 120, 40), 0);
    EXPECT_EQ(ctrl->setBalance(VYR_MW_AUDIO_ROUTE1, VYR_MW_SND_OUTPORT_DAC0, 12), 0);
    EXPECT_EQ(ctrl->setPCMDTVGain(VYR_MW_SRC_DIG1, 3), 0);
    EXPECT_EQ(log(), (Lines{"setAudioDelay(120)", "setAmlBalanceLevel(12)", "set_dtv_source_gain(300)"}));
    sim::queueResult("setAudioDelay", -1);
    EXPECT_EQ(ctrl->setDelay(VYR_MW_SRC_HDMI1, 0, 0), -1);
}
