// The factory's audio and effect objects, the defaults of debug mode, and the
// effect controllers over the simulated SoC.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VyrCommonAudioCtrlBase.h"
#include "VyrCommonDRCAefBase.h"
#include "VyrCommonDolbyDapAefBase.h"
#include "VyrCommonGEQAefBase.h"
#include "VyrCommonHal.h"
#include "VyrCommonPEQAefBase.h"
#include "VyrCommonPlatformAefBase.h"
#include "VyrCommonSRSAefBase.h"
#include "VyrCommonSocionextForteartAefBase.h"
#include "VyrHalAudioCtrl.h"
#include "VyrHalDRCAef.h"
#include "VyrHalDolbyDapAef.h"
#include "VyrHalGEQAef.h"
#include "VyrHalPEQAef.h"
#include "VyrHalPlatformAef.h"
#include "VyrHalSRSAef.h"
#include "VyrHalSocionextForteartAef.h"
#include "VyrInternalHal.h"
#include "audio_fixture.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrsoc/audio.h"
#include "vyrtest/capture.h"

namespace sim = vyrsoc::sim;
using audiotest::AudioBoard;
using audiotest::log;

namespace {

struct DebugClient {
    DebugClient() { vyrhal::testhook::debugClientConnected(3); }
    ~DebugClient() { vyrhal::testhook::debugClientDisconnected(); }
};

class AudioEffects : public AudioBoard {};

VYR_MW_SND_PEQ_ATTR_S peqBands(U32 bandNum) {
    VYR_MW_SND_PEQ_ATTR_S attr{};
    attr.u32BandNum = bandNum;
    for (int i = 0; i < 10; ++i) {
        attr.stEqParam[i] = {VYR_MW_PEQ_FILTER_TYPE_PK, static_cast<U32>(1000 + i), 707, -i};
    }
    return attr;
}

}  // namespace

TEST_F(AudioEffects, FactoryHandsOutTheControllersMadeAtLoad) {
    // Made by the library's load, before any test asked for it.
    ASSERT_NE(mVyrHalAudioCtrl, nullptr);
    EXPECT_EQ(static_cast<VyrCommonAudioCtrlInterface*>(mVyrHalAudioCtrl),
              VyrCommonHal::getCommonAudioCtrlInterface());
    EXPECT_EQ(mVyrHalAudioCtrl, VyrHalAudioCtrl::instance());
    EXPECT_EQ(VyrInternalHal::getCommonAudioCtrlInterface(), VyrCommonHal::getCommonAudioCtrlInterface());
    EXPECT_EQ(static_cast<VyrCommonDRCAefInterface*>(VyrHalDRCAef::instance()),
              VyrCommonHal::getCommonDRCAefInterface());
    EXPECT_EQ(static_cast<VyrCommonPEQAefInterface*>(VyrHalPEQAef::instance()),
              VyrCommonHal::getCommonPEQAefInterface());
    EXPECT_EQ(static_cast<VyrCommonGEQAefInterface*>(VyrHalGEQAef::instance()),
              VyrCommonHal::getCommonGEQAefInterface());
    EXPECT_EQ(static_cast<VyrCommonDolbyDapAefInterface*>(VyrHalDolbyDapAef::instance()),
              VyrCommonHal::getCommonDolbyDapAefInterface());
    EXPECT_EQ(static_cast<VyrCommonPlatformAefInterface*>(VyrHalPlatformAef::instance()),
              VyrCommonHal::getCommonPlatformAefInterface());
    EXPECT_EQ(static_cast<VyrCommonSRSAefInterface*>(VyrHalSRSAef::instance()),
              VyrCommonHal::getCommonSRSAefInterface());
    EXPECT_EQ(static_cast<VyrCommonSocionextForteartAefInterface*>(VyrHalSocionextForteartAef::instance()),
              VyrCommonHal::getCommonSocionextForteartAefInterface());
}

namespace {

struct DefaultCase {
    const char* name;
    S32 (*call)();
    const char* line;  // start of the console line
    S32 result;
};

const DefaultCase kDefaults[] = {
    {"DolbyDapMode",
     [] { return VyrCommonHal::getCommonDolbyDapAefInterface()->setDolbyDapMode(VYR_MW_SNDMODE_MOVIE); },
     "[I:ATVMW@Common_Dolbydap]function: setDolbyDapMode ,line ", -2},
    {"AudioSetVolume",
     [] {
         return VyrCommonHal::getCommonAudioCtrlInterface()->setVolume(VYR_MW_AUDIO_ROUTE0,
                                                                       VYR_MW_SND_OUTPORT_I2S0, 0.5);
     },
     "[I:ATVMW@Common_AudioCtrl]function: setVolume ,line ", -2},
    {"AudioSpeakerVolume",
     [] { return VyrCommonHal::getCommonAudioCtrlInterface()->notifySpeakerVolume(30); },
     "[I:ATVMW@Common_AudioCtrl]function: notifySpeakerVolume ,line ", -2},
    {"AudioChannelPort",
     [] {
         return static_cast<S32>(
             VyrCommonHal::getCommonAudioCtrlInterface()->audioChannel2Port(VYR_MW_AUDIO_CHANNEL_HDMI));
     },
     "[I:ATVMW@Common_AudioCtrl]function: audioChannel2Port ,line ", VYR_MW_SND_OUTPORT_BUTT},
    {"Drc", [] { return VyrCommonHal::getCommonDRCAefInterface()->init(); },
     "[I:ATVMW@Common_Drc]function: init ,line ", -2},
    {"PeqHpf", [] { return VyrCommonHal::getCommonPEQAefInterface()->setHPFEnable(VYR_TRUE); },
     "[I:ATVMW@Common_Peq]function: setHPFEnable ,line ", -2},
    {"Geq", [] { return VyrCommonHal::getCommonGEQAefInterface()->setGEQEnable(VYR_TRUE); },
     "[I:ATVMW@Common_Geq]function: setGEQEnable ,line ", -2},
    {"Platform",
     [] { return VyrCommonHal::getCommonPlatformAefInterface()->setPlatformSurroundEnable(VYR_TRUE); },
     "[I:ATVMW@Common_PlatformAef]function: setPlatformSurroundEnable ,line ", -2},
    {"Srs", [] { return VyrCommonHal::getCommonSRSAefInterface()->setSRSEnable(VYR_TRUE); },
     "[I:ATVMW@Common_SrsAef]function: setSRSEnable ,line ", -2},
    {"SocionextLevel",
     [] { return VyrCommonHal::getCommonSocionextForteartAefInterface()->setSurroundBassLevel(7); },
     "[I:ATVMW@Common_SocionextForteartAef]function: setSurroundBassLevel ,line ", -2},
};

}  // namespace

TEST_F(AudioEffects, DebugModeDefaultsLogAndAnswerNotSupported) {
    DebugClient client;
    for (const DefaultCase& c : kDefaults) {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(c.call(), c.result) << c.name;
        std::string text = out.finish();
        EXPECT_EQ(text.find(c.line), 0u) << c.name << ": " << text;
    }
    EXPECT_TRUE(sim::calls().empty()) << "defaults reach no SoC";
    EXPECT_NE(VyrCommonHal::getCommonAudioCtrlInterface(),
              static_cast<VyrCommonAudioCtrlInterface*>(mVyrHalAudioCtrl));
    // The suffixed lines and the null-pointer report.
    vyrtest::CaptureFd out(1);
    VyrCommonHal::getCommonPEQAefInterface()->setHPFEnable(VYR_TRUE);
    VyrCommonHal::getCommonSocionextForteartAefInterface()->setSurroundBassLevel(7);
    VyrCommonHal::getCommonAudioCtrlInterface()->setBtTrackHandle(0xAB);
    VYR_MW_AUDIO_EFFECT_TYPE_E effect = VYR_MW_AUDIO_EFFECT_ATMOS;
    EXPECT_EQ(VyrCommonHal::getCommonAudioCtrlInterface()->getAudioEffect(&effect), -2);
    EXPECT_EQ(effect, VYR_MW_AUDIO_EFFECT_UNKOWN);
    EXPECT_EQ(VyrCommonHal::getCommonAudioCtrlInterface()->getAudioDelay(nullptr), -1);
    std::string text = out.finish();
    EXPECT_NE(text.find(",onoff=1\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",level=7\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":btTrackHandle=0xAB\n\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("getAudioEffect"), std::string::npos) << "no line of its own";
    EXPECT_NE(text.find("[getAudioDelay,"), std::string::npos) << text;
}

TEST_F(AudioEffects, DrcAndPeqSettersBeforeInitCallNothing) {
    VyrHalDRCAef* drc = VyrHalDRCAef::instance();
    VyrHalPEQAef* peq = VyrHalPEQAef::instance();
    EXPECT_EQ(drc->setDRCEnable(VYR_MW_SND_OUTPORT_ALL, VYR_TRUE), -1);
    EXPECT_EQ(drc->setDRCAttr(VYR_MW_SND_OUTPORT_ALL, {-240, 0}), -1);
    EXPECT_EQ(peq->setPEQEnable(VYR_TRUE), -1);
    EXPECT_EQ(peq->setPEQAttr(peqBands(10)), -1);
    EXPECT_TRUE(sim::calls().empty()) << ::testing::PrintToString(log());
    // After init they work, and after deInit they refuse again.
    ASSERT_EQ(drc->init(), 0);
    ASSERT_EQ(peq->init(), 0);
    EXPECT_EQ(drc->setDRCEnable(VYR_MW_SND_OUTPORT_ALL, VYR_TRUE), 0);
    EXPECT_EQ(drc->setDRCAttr(VYR_MW_SND_OUTPORT_ALL, {-240, 0}), 0);
    EXPECT_EQ(peq->setPEQEnable(VYR_FALSE), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"setDrcEnable(1)", "setDrc(-24, 2, 100)", "setPeqEnable(0)"}));
    ASSERT_EQ(drc->deInit(), 0);
    ASSERT_EQ(peq->deInit(), 0);
    sim::clearCalls();
    EXPECT_EQ(drc->setDRCEnable(VYR_MW_SND_OUTPORT_ALL, VYR_FALSE), -1);
    EXPECT_EQ(peq->setPEQEnable(VYR_TRUE), -1);
    EXPECT_TRUE(sim::calls().empty());
}

TEST_F(AudioEffects, PeqProgramsAllTenBandsWithQInThousandths) {
    ASSERT_EQ(VyrHalPEQAef::instance()->init(), 0);
    EXPECT_EQ(VyrHalPEQAef::instance()->setPEQAttr(peqBands(3)), 0);
    std::vector<std::string> want;
    for (int i = 0; i < 10; ++i) {
        want.push_back("setPeq(" + std::to_string(-i) + ", 0.707, " + std::to_string(1000 + i) + ", 2, " +
                       std::to_string(i) + ")");
    }
    EXPECT_EQ(log(), want);
    VYR_BOOL on = VYR_TRUE;
    EXPECT_EQ(VyrHalPEQAef::instance()->getPEQEnable(&on), 0);
    EXPECT_EQ(on, VYR_FALSE);
    VYR_MW_SND_PEQ_ATTR_S attr{};
    EXPECT_EQ(VyrHalPEQAef::instance()->getPEQAttr(&attr), -1);
}

TEST_F(AudioEffects, GeqGainsAreCutToBytesAndResentWhole) {
    VyrHalGEQAef* geq = VyrHalGEQAef::instance();
    VYR_MW_EQ_ATTR_S attr{};
    const S32 gains[10] = {300, -12, 127, -128, 6, 99, 99, 99, 99, 99};
    for (int i = 0; i < 10; ++i) {
        attr.uEqParam.stGeqParam[i] = {static_cast<U32>(i * 100), gains[i]};
    }
    EXPECT_EQ(geq->setGEQAttr(attr), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"setHpeqData(44, -12, 127, -128, 6)"}));
    sim::clearCalls();
    EXPECT_EQ(geq->setGeqGain(5, 3), -1);
    EXPECT_EQ(geq->setGeqGain(0xFFFFFFFFu, 3), -1);
    EXPECT_TRUE(sim::calls().empty()) << "no write for a band outside the table";
    EXPECT_EQ(geq->setGeqGain(2, -5), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"setHpeqData(44, -12, -5, -128, 6)"}));
    S32 gain = 9;
    EXPECT_EQ(geq->getGeqGain(2, &gain), 0);
    EXPECT_EQ(gain, 0);
    EXPECT_EQ(geq->getGeqGain(2, nullptr), -1);
    EXPECT_EQ(geq->setGEQEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::audio().get().hpeqEnable, 1);
}

TEST_F(AudioEffects, SurroundLevelFollowsTheLastSwitch) {
    EXPECT_EQ(VyrHalPlatformAef::instance()->setPlatformSurroundEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::audio().get().surroundLevel, 50);
    EXPECT_EQ(VyrHalSRSAef::instance()->setSRSEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::audio().get().surroundLevel, 70);
    EXPECT_EQ(VyrHalPlatformAef::instance()->setPlatformSurroundEnable(VYR_FALSE), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"setSurroundEnable(1)", "setSurroundLevel(50)",
                                               "setSurroundEnable(1)", "setSurroundLevel(70)",
                                               "setSurroundEnable(0)", "setSurroundLevel(0)"}));
}

TEST_F(AudioEffects, LevellerThresholdTheVendorIntCannotHoldIsRefused) {
    VyrHalSRSAef* srs = VyrHalSRSAef::instance();
    const float inf = std::numeric_limits<float>::infinity();
    for (float level : {std::nanf(""), inf, -inf, 3e9f, -3e9f, 2147483648.0f}) {
        EXPECT_EQ(srs->setAVCThreshold(level), -1) << level;
    }
    EXPECT_TRUE(sim::calls().empty()) << ::testing::PrintToString(log());
    EXPECT_EQ(srs->setAVCThreshold(-2147483648.0f), 0);
    EXPECT_EQ(log(), std::vector<std::string>{"setAvlThreshold(-2147483648)"});
}

TEST_F(AudioEffects, LevellerAndBalanceReachTheVendorEffects) {
    VyrHalSRSAef* srs = VyrHalSRSAef::instance();
    EXPECT_EQ(srs->setAVCThreshold(-12.7f), 0);
    EXPECT_EQ(srs->setAVCEnable(VYR_TRUE), 0);
    EXPECT_EQ(srs->setAvCAttackTime(20), 0);
    EXPECT_EQ(srs->setAvCReleaseTime(300), 0);
    EXPECT_EQ(srs->setBalanceEnable(VYR_TRUE), 0);
    EXPECT_EQ(srs->setBalanceLevel(-7), 0);
    EXPECT_EQ(VyrHalPlatformAef::instance()->setPlatFormVirtualAVCEnable(VYR_FALSE), 0);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"setAvlThreshold(-12)", "setAvlEnalbe(1)", "setAvlAttackTime(20)",
                                        "setAvlReleaseTime(300)", "setAmlBalanceEnable(1)",
                                        "setAmlBalanceLevel(-7)", "setAvlEnalbe(0)"}));
    // Settings this SoC lacks are accepted without a call.
    sim::clearCalls();
    EXPECT_EQ(srs->setTruBassEnable(VYR_TRUE), 0);
    EXPECT_EQ(VyrHalDolbyDapAef::instance()->setDolbyDapAVCEnable(VYR_TRUE), 0);
    EXPECT_EQ(VyrHalSocionextForteartAef::instance()->setAVCEnable(VYR_TRUE), 0);
    EXPECT_TRUE(sim::calls().empty());
}

namespace {
struct EnhancerCase {
    VYR_MW_SOUND_EFFECT_TYPE_E effect;
    S32 mode;
    std::vector<std::string> calls;
    S32 result;
    const char* error;  // in the log, or null
};
}  // namespace

TEST_F(AudioEffects, SoundEnhancerModes) {
    const EnhancerCase cases[] = {
        {VYR_MW_SOUND_EFFECT_OFF, 3, {"setStenhancerEnalbe(0)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR, 0, {"setStenhancerMode(0)", "setStenhancerEnalbe(1)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR, 1, {"setStenhancerMode(2)", "setStenhancerEnalbe(1)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR, 2, {"setStenhancerMode(1)", "setStenhancerEnalbe(1)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR, 3, {"setStenhancerMode(3)", "setStenhancerEnalbe(1)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR, 8, {"setStenhancerMode(4)", "setStenhancerEnalbe(1)"}, 0, nullptr},
        {VYR_MW_SOUND_EFFECT_VENDOR,
         5,
         {"setStenhancerMode(0)", "setStenhancerEnalbe(1)"},
         0,
         "mode is error !"},
        {VYR_MW_SOUND_EFFECT_TYPE_BUTT, 0, {}, -1, "audioeffect is error !"},
    };
    for (const EnhancerCase& c : cases) {
        sim::clearCalls();
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(ctrl->setAudioEffectState(c.effect, c.mode), c.result) << c.effect << "/" << c.mode;
        std::string text = err.finish();
        EXPECT_EQ(log(), c.calls) << c.effect << "/" << c.mode;
        if (c.error != nullptr) {
            EXPECT_NE(text.find(std::string("E/ATVMW@AudioCtrl: enter : setAudioEffectState ,line ")),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(c.error), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find(" is error"), std::string::npos) << text;
        }
    }
    // A failing vendor call is the operation's result.
    sim::queueResult("setStenhancerEnalbe", -3);
    EXPECT_NE(ctrl->setAudioEffectState(VYR_MW_SOUND_EFFECT_VENDOR, 0), 0);
}
