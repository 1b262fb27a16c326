#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EarBackCommMgr.h"
#include "earback_fixtures.h"
#include "vyrtest/capture.h"
#include "vyrtest/karaoke_nodes.h"
#include "vyrtest/temp_root.h"

namespace {

int onReset() {
    return 0;
}

class EarBackManager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(made && log.ok()); }

    vyrtest::TempRoot root;
    bool made = vyrtest::makeKaraokeNodes(root.dir());
    vyrtest::KaraokeNodeLog log{root.dir()};
    EarBackCommMgr* mgr = getEarBackCommMgr();
    KaraokeConfig cfg = earback_test::sampleConfig();
    SoundEffectConfig fx = earback_test::sampleEffect();
};

}  // namespace

TEST_F(EarBackManager, EveryCallFailsBeforeAModeIsChosen) {
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"start", [&] { return mgr->startEarBackCommRoutine(); }},
        {"stop", [&] { return mgr->stopEarBackCommRoutine(); }},
        {"listener", [&] { return mgr->setupEBCommunicationResetListener(onReset); }},
        {"karaoke", [&] { return mgr->startKaraoke(1); }},
        {"fbc", [&] { return mgr->setFBCLevel(1); }},
        {"gain", [&] { return mgr->setMicVolume(128); }},
        {"intensity", [&] { return mgr->setRvbEchoByIntensity(50, 1, 1); }},
        {"mic", [&] { return mgr->enableMicphoneUsage(1); }},
        {"global", [&] { return mgr->setGlobalEffectConfig(&cfg); }},
        {"effect", [&] { return mgr->setSoundEffectConfig(&fx); }},
    };
    for (const auto& c : calls) {
        EXPECT_EQ(c.second(), -1) << c.first;
    }
    EXPECT_TRUE(log.take().empty());
}

TEST_F(EarBackManager, InvalidModeKeepsThePreviousBackend) {
    ASSERT_EQ(mgr->setEarBackMode(1), 0);
    vyrtest::CaptureOutput out;
    EXPECT_EQ(mgr->setEarBackMode(2), -1);
    EXPECT_EQ(mgr->setEarBackMode(-1), -1);
    EXPECT_NE(out.out().find("invalid earback mode 2"), std::string::npos);
    // Still the kernel nodes.
    EXPECT_EQ(mgr->enableMicphoneUsage(1), 0);
    EXPECT_EQ(log.take(), std::vector<std::string>{"bm_com_v2"});

    // The socket backend has no microphone switch, before and after a bad mode.
    ASSERT_EQ(mgr->setEarBackMode(0), 0);
    EXPECT_EQ(mgr->enableMicphoneUsage(1), -1);
    EXPECT_EQ(mgr->setEarBackMode(2), -1);
    EXPECT_EQ(mgr->enableMicphoneUsage(1), -1);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(EarBackManager, NullRecordsAreRefused) {
    for (int mode : {0, 1}) {
        ASSERT_EQ(mgr->setEarBackMode(mode), 0);
        EXPECT_EQ(mgr->setGlobalEffectConfig(nullptr), -1) << mode;
        EXPECT_EQ(mgr->setSoundEffectConfig(nullptr), -1) << mode;
    }
    EXPECT_TRUE(log.take().empty());
}

TEST_F(EarBackManager, IntensityInForceFollowsWhatWentOut) {
    ASSERT_EQ(mgr->setEarBackMode(1), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), -1);
    EXPECT_EQ(mgr->setSoundEffectConfig(&fx), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 50);
    EXPECT_EQ(mgr->setRvbEchoByIntensity(80, 40, 30), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 80);
    EXPECT_EQ(mgr->setSoundEffectConfig(nullptr), -1);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 80);
    // The effect's own values again.
    EXPECT_EQ(mgr->setSoundEffectConfig(&fx), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 50);
    EXPECT_EQ(mgr->setRvbEchoByIntensity(70, 40, 30), 0);
    EXPECT_EQ(mgr->setEarBackMode(2), -1);  // kept
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 70);
    // The global configuration carries no effect's values.
    EXPECT_EQ(mgr->setGlobalEffectConfig(&cfg), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), -1);
    EXPECT_EQ(mgr->setSoundEffectConfig(&fx), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), 50);
    // Another backend has been sent nothing yet.
    EXPECT_EQ(mgr->setEarBackMode(0), 0);
    EXPECT_EQ(getRvbEchoIntensityOfEarBack(), -1);
}
