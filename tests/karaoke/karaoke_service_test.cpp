// The karaoke program in a process of its own, with the stand-in platform and
// application manager: its start-up, and its method table called from here.
#include <gtest/gtest.h>

#include "KaraokeClient.h"
#include "karaoke_fixture.h"
#include "vyrtest/wait.h"

using karaoketest::countOf;
using quorin::service::KaraokeClient;

namespace {

class KaraokeProgram : public ::testing::Test {
protected:
    void startKaraoke() {
        ASSERT_TRUE(platform.up());
        ASSERT_TRUE(karaoke.start({vyrtest::builtProgram("karaoke")}));
        ASSERT_TRUE(karaoketest::waitService("zemios.karaoke")) << karaoke.output();
    }
    void linkClient() {
        ASSERT_TRUE(KaraokeClient::getInstance().init(nullptr, nullptr));
        ASSERT_TRUE(raw.link());
    }

    karaoketest::KaraokeRoot fixture;
    karaoketest::Platform platform;
    vyrtest::ChildProcess karaoke;
    karaoketest::RawClient raw;
};

TEST_F(KaraokeProgram, EndsAtOnceWithoutSysIniOrWithKaraokeOff) {
    ASSERT_TRUE(platform.up());
    struct Case {
        const char* what;
        const char* ini;  // null: no sys.ini
    };
    for (const Case& c : {Case{"no sys.ini", nullptr}, Case{"Karaoke off", "[AdvanceOption]\nKaraoke = 0\n"},
                          Case{"Karaoke false", "[AdvanceOption]\nKaraoke = false\n"}}) {
        SCOPED_TRACE(c.what);
        ::unlink(fixture.root.path("/factory/sys.ini").c_str());
        if (c.ini != nullptr) {
            fixture.root.write("/factory/sys.ini", c.ini);
        }
        std::string out;
        EXPECT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("karaoke")}, &out)) << out;
        EXPECT_FALSE(karaoketest::serviceAnswers("zemios.karaoke"));
    }
    EXPECT_FALSE(platform.sawStarted());
}

TEST(KaraokeStartup, RetriesARefusingPlatformThenServes) {
    karaoketest::KaraokeRoot fixture;
    karaoketest::Platform platform({"--refuse", "3"});
    ASSERT_TRUE(karaoketest::waitService("gam"));
    // The service's own wait would take one of the refused links.
    ASSERT_TRUE(platform.platform.waitForOutput("ready"));
    vyrtest::ChildProcess karaoke;
    ASSERT_TRUE(karaoke.start({vyrtest::builtProgram("karaoke")}));
    ASSERT_TRUE(karaoketest::waitService("zemios.karaoke")) << karaoke.output();
    EXPECT_EQ(3u, countOf(karaoke.output(), "KaraokeService:run:QuorinClient init failed"))
        << karaoke.output();
    EXPECT_TRUE(platform.sawStarted());
}

TEST_F(KaraokeProgram, EnableFollowsTheScanAndOnlyTheEngineMicrophoneReachesTheEngine) {
    startKaraoke();
    linkClient();
    KaraokeClient& client = KaraokeClient::getInstance();
    int value = 7;

    // No USB sound card (a built-in one only).
    fixture.plug(karaoketest::builtinCard());
    EXPECT_FALSE(client.enable());
    EXPECT_FALSE(client.getMicPlugState());
    Json::Value reply;
    EXPECT_FALSE(raw.call("enable", &reply));
    EXPECT_TRUE(reply.isNull());  // the handler's own false answer, not an error

    // Another vendor's microphone: enabled without the engine.
    fixture.plug(karaoketest::otherVendorCard());
    EXPECT_TRUE(client.getMicPlugState());
    EXPECT_TRUE(client.enable());
    EXPECT_FALSE(client.isEnable());
    EXPECT_TRUE(client.getMicVolume(value));
    EXPECT_EQ(-1, value);
    EXPECT_TRUE(client.getSoundEffect(value));
    EXPECT_EQ(-1, value);
    EXPECT_TRUE(client.getReverb(value));
    EXPECT_EQ(-1, value);
    EXPECT_TRUE(client.setMicVolume(101));  // skipped: no engine microphone
    EXPECT_TRUE(client.setMicSoundEnable(true));
    EXPECT_TRUE(client.getMicSoundEnable());
    EXPECT_TRUE(client.suspend());
    EXPECT_TRUE(client.resume());
    const std::string before = fixture.node("usb_mic_gain_l");

    // The next enable scans again and finds the engine's microphone.
    fixture.unplug(1);
    fixture.plug(karaoketest::engineCard());
    EXPECT_TRUE(client.enable());
    EXPECT_TRUE(client.isEnable());
    // Enabled: a further enable does not scan (no card left to find).
    fixture.unplug(1);
    EXPECT_FALSE(client.getMicPlugState());
    EXPECT_TRUE(client.enable());
    EXPECT_TRUE(client.isEnable());

    EXPECT_FALSE(client.setMicVolume(101));
    EXPECT_TRUE(client.setMicVolume(50));
    EXPECT_TRUE(client.getMicVolume(value));
    EXPECT_EQ(50, value);
    EXPECT_EQ("128", fixture.node("usb_mic_gain_l"));
    EXPECT_NE(before, "128");
    EXPECT_TRUE(client.getReverb(value));
    EXPECT_EQ(50, value);  // the effect as configured
    EXPECT_TRUE(client.setMicSoundEnable(false));
    EXPECT_FALSE(client.getMicSoundEnable());
    EXPECT_TRUE(client.setSoundEffect(2));
    EXPECT_TRUE(client.getSoundEffect(value));
    EXPECT_EQ(2, value);

    // Only now do suspend and resume reach the engine.
    EXPECT_EQ(0u, countOf(karaoke.output(), "ClarvoxTuningEngine enterStr"));
    EXPECT_TRUE(client.suspend());
    EXPECT_TRUE(client.resume());
    EXPECT_EQ(1u, countOf(karaoke.output(), "ClarvoxTuningEngine enterStr"));
    EXPECT_EQ(1u, countOf(karaoke.output(), "ClarvoxTuningEngine exitStr"));

    EXPECT_TRUE(client.disable());
    EXPECT_FALSE(client.isEnable());
    EXPECT_TRUE(client.getMicVolume(value));
    EXPECT_EQ(-1, value);
    EXPECT_TRUE(client.suspend());
    EXPECT_EQ(1u, countOf(karaoke.output(), "ClarvoxTuningEngine enterStr"));
}

TEST_F(KaraokeProgram, ReverbIsReadBackAndOnlyTheProfilesEffectsAreTaken) {
    fixture.plug(karaoketest::engineCard());
    startKaraoke();
    linkClient();
    KaraokeClient& client = KaraokeClient::getInstance();
    ASSERT_TRUE(client.enable());
    ASSERT_TRUE(client.isEnable());
    int value = 7;

    // Effect 1 ("ktv": echo 12, reverb 51) doubled.
    EXPECT_TRUE(client.setReverb(100));
    EXPECT_TRUE(client.getReverb(value));
    EXPECT_EQ(100, value);
    EXPECT_EQ("102", fixture.node("rvb_vol"));
    EXPECT_EQ("24", fixture.node("echo_gain"));

    // The profile has effects 0..5; nothing else is taken or changed.
    for (int effect : {99, 6, -1}) {
        SCOPED_TRACE(effect);
        EXPECT_FALSE(client.setSoundEffect(effect));
        EXPECT_TRUE(client.getSoundEffect(value));
        EXPECT_EQ(1, value);
        EXPECT_TRUE(client.getReverb(value));
        EXPECT_EQ(100, value);
        EXPECT_EQ("102", fixture.node("rvb_vol"));
    }
    EXPECT_EQ(1u, countOf(karaoke.output(), "no such effect 99"));

    // A new effect brings its own configured echo and reverb: intensity 50 again.
    EXPECT_TRUE(client.setSoundEffect(5));
    EXPECT_TRUE(client.getSoundEffect(value));
    EXPECT_EQ(5, value);
    EXPECT_EQ("55", fixture.node("rvb_vol"));
    EXPECT_TRUE(client.getReverb(value));
    EXPECT_EQ(50, value);
    EXPECT_TRUE(client.setSoundEffect(0));
    EXPECT_TRUE(client.setReverb(0));
    EXPECT_TRUE(client.getReverb(value));
    EXPECT_EQ(0, value);
    EXPECT_EQ("0", fixture.node("rvb_vol"));
}

TEST_F(KaraokeProgram, WrongTypedParamGetsAnErrorAndTheServiceServesOn) {
    fixture.plug(karaoketest::engineCard());
    startKaraoke();
    linkClient();
    Json::Value reply;
    ASSERT_TRUE(raw.call("enable", &reply));
    for (const char* method : {"setMicVolume", "setReverb", "setSoundEffect", "setMicSoundEnable"}) {
        SCOPED_TRACE(method);
        const Json::Value param("abc");
        EXPECT_FALSE(raw.call(method, &reply, &param));
        EXPECT_EQ("untouched", reply.asString());  // an error reply, not a handler's answer
        EXPECT_TRUE(raw.client->isLinked());
    }
    const Json::Value object(Json::objectValue);
    EXPECT_FALSE(raw.call("setMicVolume", &reply, &object));
    // Every lock was let go: the flags are still served.
    EXPECT_TRUE(raw.call("isEnable", &reply));
    EXPECT_TRUE(reply.asBool());
    EXPECT_TRUE(KaraokeClient::getInstance().setMicSoundEnable(true));
    EXPECT_TRUE(KaraokeClient::getInstance().getMicSoundEnable());
    EXPECT_TRUE(karaoke.running());
}

TEST_F(KaraokeProgram, EngineThatFailedToStartIsTriedAgainByEnable) {
    // Without its configuration the engine cannot start with the service.
    karaoketest::KaraokeRoot& f = fixture;
    ::unlink(f.root.path("/orvell/third/ferrant/quorin/config.json").c_str());
    startKaraoke();
    linkClient();
    EXPECT_NE(std::string::npos, karaoke.output().find("ClarvoxTuningEngine initialize failed"))
        << karaoke.output();
    f.addConfig();
    f.plug(karaoketest::engineCard());
    KaraokeClient& client = KaraokeClient::getInstance();
    EXPECT_TRUE(client.enable());
    EXPECT_TRUE(client.setMicVolume(50));
    EXPECT_EQ("128", f.node("usb_mic_gain_l"));
    EXPECT_EQ("128", f.node("usb_mic_gain_r"));
}

}  // namespace
