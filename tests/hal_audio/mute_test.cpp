// The audio controller's init and speaker mute arbitration: the new mode
// (manufacturer code 12) with its reasons and the subwoofer, the old mode's
// direct actions and mixer switches, devices and the port requests.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "VyrHalAmplifier.h"
#include "audio_fixture.h"
#include "audioctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/audio.h"
#include "vyrtest/capture.h"
#include "vyrtest/wait.h"

namespace sim = vyrsoc::sim;
using audiotest::AudioBoard;
using audiotest::log;
using audiotest::socLog;

namespace {

using Lines = std::vector<std::string>;

class AudioMute : public AudioBoard {
protected:
    // The reasons as "user track app amp".
    static std::string reasons() {
        return std::to_string(bIsUserMuteStatus) + std::to_string(bIsTrackMuteStatus) +
               std::to_string(bIsAppMuteStatus) + std::to_string(bIsAmpMuteStatus);
    }
    // What one request does, from an empty log.
    Lines request(AUDIOMUTETYPE type, S32 want = 0) {
        clearLog();
        EXPECT_EQ(ctrl->setVyrhalAudioMute(type), want) << type;
        return log();
    }
};

// The subwoofer's ramps at level 500, as the fixture's wait log shows them.
const Lines kSubwooferMute = {"sleep(200ms duty=0 enable=)", "sleep(250ms duty=0 enable=0)"};
Lines subwooferUnmute() {
    Lines lines{"sleep(200ms duty=0 enable=0)"};
    lines.push_back("sleep(20ms duty=0 enable=1)");
    for (int level = 0; level < 500; level += 50) {
        lines.push_back("sleep(20ms duty=" + std::to_string(level) + " enable=1)");
    }
    return lines;
}
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(AudioMute, InitStartsDrcAndPeqAndReadsTheMode) {
    struct Case {
        uint8_t code;
        S32 newMode;
    };
    for (Case c : {Case{12, 1}, Case{0, 0}, Case{255, 0}, Case{11, 0}}) {
        board(c.code);
        clearLog();
        isPCMOutPutStream = 1;
        EXPECT_EQ(initController(), 0);
        EXPECT_EQ(bIsVyrMuteNewMode, c.newMode) << int(c.code);
        EXPECT_EQ(isPCMOutPutStream, 0);
        Lines want{"setDrcEnable(1)", "setDrc(-24, 2, 100)"};
        for (int i = 0; i < 10; ++i) {
            want.push_back("setPeq(" + std::to_string(i - 5) + ", 0.707, " + std::to_string(100 * (i + 1)) +
                           ", 2, " + std::to_string(i) + ")");
        }
        EXPECT_EQ(log(), want);
        VyrFlashEepClose();
    }
    // Through the debug-mode defaults the three results (-2 each) are ORed.
    vyrhal::testhook::debugClientConnected(3);
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(initController(), -2);
    out.finish();
    vyrhal::testhook::debugClientDisconnected();
    // deInit keeps the mode.
    board(12);
    ASSERT_EQ(initController(), 0);
    EXPECT_EQ(ctrl->deInit(), 0);
    EXPECT_EQ(bIsVyrMuteNewMode, 1);
}

TEST_F(AudioMute, NewModeMutesWhileAnyReasonIsSet) {
    subwooferBoard();
    // Mute: subwoofer first, then the amplifier.
    EXPECT_EQ(request(E_AUDIO_USER_MUTEON), concat(kSubwooferMute, {"setAMPMute(1)"}));
    // Further reasons keep the speaker muted; the subwoofer is muted already.
    EXPECT_EQ(request(E_AUDIO_TRACK_MUTEON), Lines{"setAMPMute(1)"});
    EXPECT_EQ(request(E_AUDIO_APP_MUTEON), Lines{"setAMPMute(1)"});
    EXPECT_EQ(request(E_AUDIO_USER_MUTEOFF), Lines{"setAMPMute(1)"});
    EXPECT_EQ(reasons(), "0110");
    // Track off clears the application reason too, so the speaker comes back:
    // the SoC mute, 40 ms, the amplifier, then the subwoofer fades in.
    EXPECT_EQ(request(E_AUDIO_TRACK_MUTEOFF),
              concat({"setMasterVolumeMute(0)", "sleep(40ms duty=0 enable=0)", "setAMPMute(0)"},
                     subwooferUnmute()));
    EXPECT_EQ(reasons(), "0000");
    EXPECT_EQ(sim::audio().get().ampMute, 0);
    EXPECT_TRUE(runs.empty()) << "the new mode never runs the mixer";
    EXPECT_EQ(sim::callCount("setMasterVolumeMute"), 1u);
}

TEST_F(AudioMute, NewModeArcOffKeepsTheUserReason) {
    subwooferBoard();
    for (AUDIOMUTETYPE type :
         {E_AUDIO_USER_MUTEON, E_AUDIO_SIGNAL_MUTEON, E_AUDIO_APP_MUTEON, E_AUDIO_AMP_MUTEON}) {
        ctrl->setVyrhalAudioMute(type);
    }
    EXPECT_EQ(reasons(), "1111");
    EXPECT_EQ(request(E_AUDIO_ARC_MUTEOFF), Lines{"setAMPMute(1)"});
    EXPECT_EQ(reasons(), "1000");
    // ARC on, the MIC requests and unknown values change nothing either.
    for (int type : {static_cast<int>(E_AUDIO_ARC_MUTEON), static_cast<int>(E_AUDIO_MIC_MUTEOFF), 7}) {
        EXPECT_EQ(request(static_cast<AUDIOMUTETYPE>(type)), Lines{"setAMPMute(1)"});
    }
    EXPECT_EQ(reasons(), "1000");
    // SPDIF goes straight to the SoC and re-applies nothing.
    EXPECT_EQ(request(E_AUDIO_SPDIF_MUTEON), Lines{"setSpdifMute(1)"});
    sim::queueResult("setSpdifMute", -4);
    EXPECT_EQ(request(E_AUDIO_SPDIF_MUTEOFF, -4), Lines{"setSpdifMute(0)"});
    EXPECT_EQ(reasons(), "1000");
}

TEST_F(AudioMute, NewModeHeadphoneRequestReappliesTheMute) {
    subwooferBoard();
    // Unmuted: the unmute is applied again (the subwoofer is playing already).
    EXPECT_EQ(request(E_AUDIO_HP_MUTEON),
              (Lines{"setMasterVolumeMute(0)", "sleep(40ms duty=500 enable=)", "setAMPMute(0)"}));
    ASSERT_EQ(request(E_AUDIO_USER_MUTEON), concat(kSubwooferMute, {"setAMPMute(1)"}));
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(request(E_AUDIO_HP_MUTEON), Lines{"setAMPMute(1)"});
    std::string text = err.finish();
    EXPECT_NE(text.find("setSubwooferMute ,line"), std::string::npos)
        << "the subwoofer is asked again: " << text;
    EXPECT_TRUE(runs.empty());
    // The amplifier's result is the request's result.
    sim::queueResult("setAMPMute", -1);
    EXPECT_EQ(request(E_AUDIO_HP_MUTEOFF, -1), Lines{"setAMPMute(1)"});
}

TEST_F(AudioMute, NewModeUnmuteResultOrsTheSocCalls) {
    board(12);
    ASSERT_EQ(initController(), 0);
    sim::queueResult("setMasterVolumeMute", 2);
    sim::queueResult("setAMPMute", 4);
    EXPECT_EQ(ctrl->setVyrhalAudioMute(E_AUDIO_USER_MUTEOFF), 6);
}

namespace {
struct OldCase {
    AUDIOMUTETYPE type;
    Lines calls;
    const char* name;
};
}  // namespace

TEST_F(AudioMute, OldModeActsDirectly) {
    board(0);
    ASSERT_EQ(initController(), 0);
    ASSERT_EQ(bIsVyrMuteNewMode, 0);
    const OldCase cases[] = {
        {E_AUDIO_USER_MUTEON, {"setMasterVolumeMute(1)"}, "SOC_MUTEON"},
        {E_AUDIO_USER_MUTEOFF, {"setMasterVolumeMute(0)"}, "SOC_MUTEOFF"},
        {E_AUDIO_TRACK_MUTEON, {"setTrackMute(1)"}, "TRACK_MUTEON"},
        {E_AUDIO_TRACK_MUTEOFF, {"setTrackMute(0)"}, "TRACK_MUTEOFF"},
        {E_AUDIO_AMP_MUTEON, {"setAMPMute(1)"}, "AMP_MUTEON"},
        {E_AUDIO_AMP_MUTEOFF, {"setAMPMute(0)"}, "AMP_MUTEOFF"},
        {E_AUDIO_HP_MUTEON, {"run(tinymix, set, AVOUT mute, 1)"}, "HP_MUTEON"},
        {E_AUDIO_HP_MUTEOFF, {"run(tinymix, set, AVOUT mute, 0)"}, "HP_MUTEOFF"},
        {E_AUDIO_MIC_MUTEON, {"run(tinymix, set, MIC mute, 1)"}, "MIC_MUTEON"},
        {E_AUDIO_MIC_MUTEOFF, {"run(tinymix, set, MIC mute, 0)"}, "MIC_MUTEOFF"},
        {E_AUDIO_SPDIF_MUTEON, {"setSpdifMute(1)"}, "SPDIF_MUTEON"},
        {E_AUDIO_SPDIF_MUTEOFF, {"setSpdifMute(0)"}, "SPDIF_MUTEOFF"},
        {E_AUDIO_ALL_TRACK_MUTEON, {"setTrackMute(1)"}, "ALL_TRACK_MUTEON"},
        {E_AUDIO_ALL_TRACK_MUTEOFF, {"setTrackMute(0)"}, "ALL_TRACK_MUTEOFF"},
        {E_AUDIO_SIGNAL_MUTEON, {}, ""},
        {E_AUDIO_APP_MUTEON, {}, ""},
        {E_AUDIO_ARC_MUTEOFF, {}, ""},
        {static_cast<AUDIOMUTETYPE>(200), {}, ""},
    };
    for (const OldCase& c : cases) {
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(request(c.type), c.calls) << c.type;
        std::string want = ",Type=[" + std::to_string(c.type) + "],[" + c.name + "] ";
        std::string text = err.finish();
        EXPECT_NE(text.find(want), std::string::npos) << text;
    }
    EXPECT_EQ(reasons(), "0000") << "the old mode keeps no reason";
    // A mixer that fails does not change the result; a SoC mute result passes back.
    vyrhost::setRunHook([](const std::vector<std::string>&, const vyrhost::RunOptions&) { return -1; });
    EXPECT_EQ(ctrl->setVyrhalAudioMute(E_AUDIO_HP_MUTEON), 0);
    sim::queueResult("setTrackMute", -5);
    EXPECT_EQ(ctrl->setVyrhalAudioMute(E_AUDIO_TRACK_MUTEON), -5);
}

TEST_F(AudioMute, HeadphoneDeviceInTheNewModeSetsTheAmpReason) {
    subwooferBoard();
    EXPECT_EQ(ctrl->setAudioDeviceType(E_AUDIO_DEVICE_HP), 0);
    // The amp reason mutes; 50 ms later HP_MUTEOFF changes no reason and only re-applies it.
    EXPECT_EQ(log(),
              concat(kSubwooferMute, {"setAMPMute(1)", "sleep(50ms duty=0 enable=0)", "setAMPMute(1)"}));
    EXPECT_EQ(reasons(), "0001");
    clearLog();
    EXPECT_EQ(ctrl->unMute(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_OUTPORT_I2S0, VYR_MW_SND_MUTE_HEADSET), 0);
    EXPECT_EQ(log(), concat({"setMasterVolumeMute(0)", "sleep(40ms duty=0 enable=0)", "setAMPMute(0)"},
                            subwooferUnmute()));
    EXPECT_TRUE(runs.empty());
}

TEST_F(AudioMute, DevicesInTheOldModeSwitchTheMixer) {
    board(255);
    ASSERT_EQ(initController(), 0);
    struct Case {
        AUDIODEVICETYPE device;
        Lines calls;
    };
    const Case cases[] = {
        {E_AUDIO_DEVICE_HP,
         {"setAMPMute(1)", "sleep(50ms duty= enable=)", "run(tinymix, set, AVOUT mute, 0)"}},
        {E_AUDIO_DEVICE_MIC,
         {"run(tinymix, set, AVOUT mute, 1)", "run(tinymix, set, MIC mute, 0)",
          "sleep(150ms duty= enable=)"}},
        {E_AUDIO_DEVICE_NONE,
         {"run(tinymix, set, MIC mute, 1)", "sleep(50ms duty= enable=)", "run(tinymix, set, AVOUT mute, 1)"}},
        {E_AUDIO_DEVICE_BUTT,
         {"run(tinymix, set, MIC mute, 1)", "sleep(50ms duty= enable=)", "run(tinymix, set, AVOUT mute, 1)"}},
    };
    for (const Case& c : cases) {
        clearLog();
        EXPECT_EQ(ctrl->setAudioDeviceType(c.device), 0);
        EXPECT_EQ(log(), c.calls) << c.device;
    }
    // The argv is the program and its three words, no shell.
    clearLog();
    ctrl->setAudioDeviceType(E_AUDIO_DEVICE_HP);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"tinymix", "set", "AVOUT mute", "0"}));

    // The karaoke start-up: the microphone, else the last headphone state.
    struct KtvCase {
        VYR_BOOL isInit;
        VYR_BOOL headphone;
        AUDIODEVICETYPE device;
    };
    for (KtvCase c :
         {KtvCase{VYR_TRUE, VYR_TRUE, E_AUDIO_DEVICE_MIC}, KtvCase{VYR_FALSE, VYR_TRUE, E_AUDIO_DEVICE_HP},
          KtvCase{VYR_FALSE, VYR_FALSE, E_AUDIO_DEVICE_NONE}}) {
        oLdHeadPhoneStatus = c.headphone;
        clearLog();
        EXPECT_EQ(ctrl->setAudioOutKtvInit(c.isInit), 0);
        EXPECT_EQ(log(), cases[c.device == E_AUDIO_DEVICE_HP    ? 0
                               : c.device == E_AUDIO_DEVICE_MIC ? 1
                                                                : 2]
                             .calls)
            << c.isInit << "/" << c.headphone;
    }
}

TEST_F(AudioMute, ArcSwitchesTheConnectionAndClearsReasonsWhenOff) {
    subwooferBoard();
    ctrl->setVyrhalAudioMute(E_AUDIO_TRACK_MUTEON);
    ctrl->setVyrhalAudioMute(E_AUDIO_AMP_MUTEON);
    clearLog();
    EXPECT_EQ(ctrl->setArcEnable(VYR_TRUE), 0);
    EXPECT_EQ(log(), Lines{"setDeviceConnectionState(1)"});
    EXPECT_EQ(reasons(), "0101");
    clearLog();
    EXPECT_EQ(ctrl->setArcEnable(VYR_FALSE), 0);
    EXPECT_EQ(log(), concat({"setDeviceConnectionState(0)", "setMasterVolumeMute(0)",
                             "sleep(40ms duty=0 enable=0)", "setAMPMute(0)"},
                            subwooferUnmute()));
    EXPECT_EQ(reasons(), "0000");
}

namespace {
struct PortCase {
    VYR_MW_SND_OUTPORT_E port;
    const char* muteReasons;  // after mute, from rest
    Lines muteCalls;
};
}  // namespace

TEST_F(AudioMute, PortsNameTheRequests) {
    subwooferBoard();
    const PortCase cases[] = {
        {VYR_MW_SND_OUTPORT_I2S0, "0001", {"setAMPMute(1)"}},
        {VYR_MW_SND_OUTPORT_ALL, "1000", {"setAMPMute(1)"}},
        {VYR_MW_SND_OUTPUT_BLUETOOTH, "0010", {"setAMPMute(1)"}},
        {VYR_MW_SND_OUTPORT_HDMI0, "0100", {"setAMPMute(1)"}},
        {VYR_MW_SND_OUTPORT_SPDIF0, "0000", {"setSpdifMute(1)"}},
        {VYR_MW_SND_OUTPORT_DAC0, "0000", {}},
        {VYR_MW_SND_OUTPORT_ARC0, "0000", {}},
    };
    for (const PortCase& c : cases) {
        clearLog();
        EXPECT_EQ(ctrl->mute(VYR_MW_AUDIO_ROUTE1, c.port, VYR_MW_SND_MUTE_SOCOUTPUT), 0) << c.port;
        EXPECT_EQ(reasons(), c.muteReasons) << c.port;
        EXPECT_EQ(socLog(), c.muteCalls) << c.port;
        clearLog();
        EXPECT_EQ(ctrl->unMute(VYR_MW_AUDIO_ROUTE0, c.port, VYR_MW_SND_MUTE_IRCTRL), 0) << c.port;
        EXPECT_EQ(reasons(), "0000") << c.port;
        if (c.port == VYR_MW_SND_OUTPORT_SPDIF0) {
            EXPECT_EQ(socLog(), Lines{"setSpdifMute(0)"});
        } else if (c.muteCalls.empty()) {
            EXPECT_TRUE(sim::calls().empty()) << c.port;
        } else {
            EXPECT_EQ(socLog(), (Lines{"setMasterVolumeMute(0)", "setAMPMute(0)"})) << c.port;
        }
    }
}

TEST_F(AudioMute, RouteAndTypeOutOfRangeAreRefused) {
    board(0);
    ASSERT_EQ(initController(), 0);
    clearLog();
    struct Case {
        int route;
        int type;
        const char* condition;
    };
    for (Case c : {Case{2, 0, "VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT"},
                   Case{-1, 0, "VYR_MW_AUDIO_ROUTE0 > route || route >= VYR_MW_AUDIO_ROUTE_BUTT"},
                   Case{0, 18, "VYR_MW_SND_MUTE_IRCTRL > type || type >= VYR_MW_SND_MUTE_BUTT"},
                   Case{1, -1, "VYR_MW_SND_MUTE_IRCTRL > type || type >= VYR_MW_SND_MUTE_BUTT"}}) {
        auto route = static_cast<VYR_MW_AUDIO_ROUTE_E>(c.route);
        auto type = static_cast<VYR_MW_SND_MUTE_TYPE_E>(c.type);
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(ctrl->mute(route, VYR_MW_SND_OUTPORT_ALL, type), -1);
        EXPECT_EQ(ctrl->unMute(route, VYR_MW_SND_OUTPORT_ALL, type), -1);
        std::string text = out.finish();
        std::string marker = std::string("]") + c.condition + " assert fail!";
        EXPECT_NE(text.find("\033[31m File:"), std::string::npos) << text;
        EXPECT_NE(text.find(marker), std::string::npos) << text;
        EXPECT_NE(text.find("[unMute,"), std::string::npos) << text;
    }
    EXPECT_TRUE(sim::calls().empty());
}

TEST_F(AudioMute, RequestsFromTwoThreadsAreAppliedOneAfterAnother) {
    subwooferBoard();
    // Each wait inside a request really pauses a little and checks that no
    // other request reached the SoC meanwhile.
    std::atomic<int> overlaps{0};
    vyrhost::setSleepHook([&](uint64_t) {
        size_t before = sim::calls().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (sim::calls().size() != before) {
            ++overlaps;
        }
    });
    vyrtest::Gate go;
    auto userThread = std::thread([&] {
        go.wait();
        for (int i = 0; i < 40; ++i) {
            ctrl->setVyrhalAudioMute(i % 2 ? E_AUDIO_USER_MUTEOFF : E_AUDIO_USER_MUTEON);
        }
    });
    auto ampThread = std::thread([&] {
        go.wait();
        for (int i = 0; i < 40; ++i) {
            if (i % 2) {
                ctrl->unMute(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_OUTPORT_I2S0, VYR_MW_SND_MUTE_POLICY);
            } else {
                ctrl->mute(VYR_MW_AUDIO_ROUTE0, VYR_MW_SND_OUTPORT_I2S0, VYR_MW_SND_MUTE_POLICY);
            }
        }
    });
    go.open();
    userThread.join();
    ampThread.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(reasons(), "0000");
    // The last request of the two unmuted: the amplifier is on again.
    EXPECT_EQ(sim::audio().get().ampMute, 0);
}
