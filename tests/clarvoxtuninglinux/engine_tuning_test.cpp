// The tuning interface and the two customer profiles, below the facade.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ChannelManager.h"
#include "ClarvoxTuingIntf.h"
#include "DongleEngine.h"
#include "HidWrapper.h"
#include "UsbManager.h"
#include "engine_fixtures.h"
#include "vyrtest/capture.h"
#include "vyrtest/fake_earback_server.h"
#include "vyrtest/process.h"

namespace {

constexpr int kPower = 0;
constexpr int kVolume = 1;
constexpr int kEffect = 2;
constexpr int kDongle = 3;

class TuningInterface : public karaoke_test::EngineFixture {
protected:
    TuningInterface() { plugDongle = false; }

    // Starts `profile` with its callbacks recorded.
    // Starts `profile` with its callbacks recorded from the start on, as the facade does.
    void start(const char* profile, int micVolume, int effect) {
        callbacks.events.clear();
        setupTuningEventsListeners(nullptr, callbacks.listeners());
        ASSERT_EQ(initializeTuningService(profile, micVolume, effect, 1), 0) << profile;
    }
    ChannelBase* channel() { return getChannelManagerInstance()->getCurrentChannel(); }
};

class TuningWithDongle : public TuningInterface {
protected:
    TuningWithDongle() { plugDongle = true; }
};

}  // namespace

TEST_F(TuningInterface, KeyHandlerTable) {
    struct Row {
        const char* profile;
        int volume;
        int effect;
        int key;
        int state;
        int wantEffect;
        int wantVolume;
        std::vector<karaoke_test::Callback> want;
    } rows[] = {
        {"quorin", 50, 5, QV_USB_KEY_SWITCH_EFFECT, 1, 0, 50, {{kEffect, 0, {}}}},
        {"dunmar", 50, 3, QV_USB_KEY_SWITCH_EFFECT, 1, 0, 50, {{kEffect, 0, {}}}},
        {"quorin", 50, 2, QV_USB_KEY_VOICE, 1, 3, 50, {{kEffect, 3, {}}}},
        {"dunmar", 50, 1, QV_USB_KEY_VOICE, 1, 2, 50, {{kEffect, 2, {}}}},
        {"quorin", 50, 2, QV_USB_KEY_VOICE, 0, 2, 50, {}},
        {"quorin", 50, 2, QV_USB_KEY_VOLUMN_INC, 0, 2, 50, {}},
        {"quorin", 50, 2, QV_USB_KEY_VOLUMN_DEC, 0, 2, 50, {}},
        {"dunmar", 50, 2, QV_USB_KEY_SWITCH_EFFECT, 0, 2, 50, {}},
        {"quorin", 98, 1, QV_USB_KEY_VOLUMN_INC, 1, 1, 100, {{kVolume, 100, {}}}},
        {"dunmar", 3, 1, QV_USB_KEY_VOLUMN_DEC, 1, 1, 0, {{kVolume, 0, {}}}},
        {"quorin", 50, 1, QV_USB_KEY_PWR, 1, 1, 50, {{kPower, 1, {}}}},
        {"quorin", 50, 1, QV_USB_KEY_PWR, 0, 1, 50, {{kPower, 0, {}}}},
        {"quorin", 50, 1, QV_USB_KEY_COUNT, 1, 1, 50, {}},
    };
    const std::string token = node("tt");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.profile) + " key " + std::to_string(r.key) + " state " +
                     std::to_string(r.state));
        start(r.profile, r.volume, r.effect);
        root.write("/sys/class/qvkaraoke/mp", "");
        EXPECT_EQ(qvOnDongleKeyEvent(channel(), r.key, r.state, true), 0);
        EXPECT_EQ(getKaraokeSoundEffect(), r.wantEffect);
        EXPECT_EQ(getMicPercentageVolume(), r.wantVolume);
        std::vector<karaoke_test::Callback> seen = callbacks.events.values();
        ASSERT_EQ(seen.size(), r.want.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i] == r.want[i]) << seen[i].kind << " " << seen[i].value;
        }
        if (r.key == QV_USB_KEY_PWR) {
            EXPECT_EQ(getMicphonePowerState(), r.state);
            // The karaoke switch: the token answered as it is means off.
            if (r.state == 0) {
                EXPECT_EQ(node("mp"), token);
            } else {
                EXPECT_NE(node("mp"), token);
                EXPECT_NE(node("mp"), "");
            }
        }
        EXPECT_EQ(deinitializeTuningService(), 1);
    }
}

TEST_F(TuningInterface, ProfileRoutines) {
    struct Case {
        const char* profile;
        std::vector<std::string> effects;
        int mode;
        int unknownIndex;
    } cases[] = {
        {"quorin", karaoke_test::kQuorinEffects, 1, 1},
        {"dunmar", karaoke_test::kDunmarEffects, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        ChannelBase* ch = getChannelManagerInstance()->createChannel(c.profile);
        ASSERT_NE(ch, nullptr);
        const int count = static_cast<int>(c.effects.size());
        EXPECT_EQ(ch->getEffectTypeCount(ch), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(ch->getEffectTypeFromInt(ch, i), c.effects[static_cast<size_t>(i)]);
        }
        EXPECT_STREQ(ch->getEffectTypeFromInt(ch, count), "ktv");
        EXPECT_STREQ(ch->getEffectTypeFromInt(ch, -1), "ktv");
        EXPECT_EQ(ch->getEarBackMode(), c.mode);
        auto toIndex =
            std::string(c.profile) == "quorin" ? getQuorinEffectIntFromType : getDunmarEffectIntFromType;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(toIndex(ch, c.effects[static_cast<size_t>(i)].c_str()), i);
        }
        EXPECT_EQ(toIndex(ch, "opera"), c.unknownIndex);
        EXPECT_EQ(toIndex(nullptr, "ktv"), 0);
        EXPECT_EQ(toIndex(ch, nullptr), 0);
        auto suffix = std::string(c.profile) == "quorin" ? getQuorinChannelSuffix : getDunmarChannelSuffix;
        char buf[64];
        EXPECT_EQ(suffix(buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.profile);  // no sound-box property
        EXPECT_EQ(suffix(nullptr, 64), -1);
        // Only the facade's four call-outs and the profile's own slots are left to fill.
        EXPECT_NE(ch->startGlobalKaraoke, nullptr);
        EXPECT_EQ(ch->on_dongle_connection_event, nullptr);
        EXPECT_EQ(ch->on_usb_storage_connection_event, nullptr);
        EXPECT_NE(ch->mUsbPlugLinsteners.onDongleConnectionEvent, nullptr);
        EXPECT_EQ(getChannelManagerInstance()->destroyChannel(ch), 0);
    }
    EXPECT_EQ(getEffectTypeCountBase(nullptr), 6);
    EXPECT_STREQ(getEffectTypeFromIntBase(nullptr, 4), "shuochangzhishen");
    EXPECT_STREQ(getEffectTypeFromIntBase(nullptr, 9), "ktv");
    EXPECT_EQ(getEffectIntFromTypeBase(nullptr, "yaogunmingxing"), 5);
    EXPECT_EQ(getEffectIntFromTypeBase(nullptr, "opera"), 0);
    char name[64];
    EXPECT_EQ(getSoundEffectConfigNameBase(name, sizeof name), 0);
    EXPECT_STREQ(name, "config.json");
    EXPECT_EQ(getEnvirEffectConfigNameBase(name, sizeof name), 0);
    EXPECT_STREQ(name, "environmental_sound.json");
    EXPECT_EQ(getEnvirEffectConfigNameBase(nullptr, 64), -1);
}

TEST_F(TuningInterface, VolumeAndEffectSettersAndTheirLimits) {
    // Every call that needs a profile fails without one.
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(setMicPercentageVolume(50), -1);
        EXPECT_EQ(updateSystemVolumeInfo(50, 0, 100), -1);
        EXPECT_EQ(setKaraokeSoundEffect(1), -1);
        EXPECT_EQ(setRvbEchoIntensity(50), -1);
        EXPECT_EQ(getRvbEchoIntensity(), -1);
        EXPECT_EQ(enableKaraokeMic(1), -1);
        EXPECT_EQ(onSOProcessIdChangedCB(), -1);
        EXPECT_NE(out.finish().find("channel not initialized"), std::string::npos);
    }
    // An effect list without "changjiang".
    root.write(karaoke_test::profileFile("quorin", "environmental_sound.json"),
               karaoke_test::namedEffectList({"shuochangzhishen", "ktv"}));
    start("quorin", 50, 1);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(updateSystemVolumeInfo(101, 0, 100), -1);
        EXPECT_NE(out.finish().find("invalid params"), std::string::npos);
    }
    EXPECT_EQ(updateSystemVolumeInfo(100, 0, 100), 0);
    EXPECT_EQ(setMicPercentageVolume(150), 0);  // clamped
    EXPECT_EQ(getMicPercentageVolume(), 100);
    EXPECT_EQ(node("usb_mic_gain_l"), "256");

    // A missing effect configuration changes nothing.
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(setKaraokeSoundEffect(2), -1);
        EXPECT_NE(out.finish().find("failed to get changjiang"), std::string::npos);
    }
    EXPECT_EQ(getKaraokeSoundEffect(), 1);
    EXPECT_TRUE(callbacks.events.values().empty());

    // Intensity with the current effect's echo (11) and reverb (51): doubled at 100.
    EXPECT_EQ(getRvbEchoIntensity(), 50);
    EXPECT_EQ(setRvbEchoIntensity(100), 0);
    EXPECT_EQ(node("echo_gain"), "22");
    EXPECT_EQ(node("rvb_vol"), "102");
    EXPECT_EQ(getRvbEchoIntensity(), 100);
    // An effect change sends that effect's own values.
    EXPECT_EQ(setKaraokeSoundEffect(0), 0);
    EXPECT_EQ(node("rvb_vol"), "50");
    EXPECT_EQ(getRvbEchoIntensity(), 50);

    // A disk's effect list without the current effect: the intensity has nothing to scale.
    std::ofstream(disk.dir() + "/environmental_sound.json")
        << karaoke_test::namedEffectList({"ktv", "changjiang"});
    EXPECT_NE(loadConfigOnNewUsbDiskMounted(disk.dir().c_str()), 0);
    EXPECT_EQ(getRvbEchoIntensity(), -1);  // the global values went out, no effect's
    const std::string reverb = node("rvb_vol");
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(setRvbEchoIntensity(80), -1);
        EXPECT_NE(out.finish().find("failed to set, current effect type is 0"), std::string::npos);
    }
    EXPECT_EQ(node("rvb_vol"), reverb);
    EXPECT_EQ(getRvbEchoIntensity(), -1);
}

TEST_F(TuningInterface, OnlyTheProfilesEffectsAreTaken) {
    struct Case {
        const char* profile;
        int count;
    } cases[] = {{"quorin", 6}, {"dunmar", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // A start with an effect the profile lacks keeps the configured one (1).
        {
            vyrtest::CaptureFd out(1);
            start(c.profile, 50, c.count);
            EXPECT_NE(out.finish().find("no such effect " + std::to_string(c.count)), std::string::npos);
        }
        EXPECT_EQ(getKaraokeSoundEffect(), 1);
        for (int index : {-1, c.count, 99}) {
            vyrtest::CaptureFd out(1);
            EXPECT_EQ(setKaraokeSoundEffect(index), -1) << index;
            EXPECT_NE(out.finish().find("no such effect " + std::to_string(index)), std::string::npos);
            EXPECT_EQ(getKaraokeSoundEffect(), 1);
        }
        EXPECT_TRUE(callbacks.events.values().empty());
        EXPECT_EQ(setKaraokeSoundEffect(c.count - 1), 0);
        EXPECT_EQ(getKaraokeSoundEffect(), c.count - 1);
        EXPECT_TRUE(callbacks.waitFor(kEffect, c.count - 1));
        EXPECT_EQ(deinitializeTuningService(), 1);
    }
}

TEST_F(TuningWithDongle, OneDongleAtATime) {
    start("quorin", 50, 1);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 1));
    ChannelBase* ch = channel();
    QvUsbDevInfo second = dongleInfo();
    second.addr = 9;
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(ch->mUsbPlugLinsteners.onDongleConnectionEvent(&second, 0), 0);
        EXPECT_EQ(ch->mUsbPlugLinsteners.onDongleConnectionEvent(&second, 1), 0);
        QvUsbDevInfo headset = second;
        snprintf(headset.vname, sizeof headset.vname, "%s", "Logitech");
        EXPECT_EQ(ch->mUsbPlugLinsteners.onDongleConnectionEvent(&headset, 0), 0);
        const std::string log = out.finish();
        EXPECT_NE(log.find("already connected to " QV_DONGLE_MAKER_HOST ":Clarvox K1 Wireless Mic, ignored"),
                  std::string::npos);
        EXPECT_NE(log.find("ignore disconnect event 1:9 <-> 1:4"), std::string::npos);
        EXPECT_NE(log.find("doesn't support Logitech"), std::string::npos);
    }
    EXPECT_EQ(getConnectedFerrantMicNumbers(), 1);
    EXPECT_EQ(ch->mUsedUsbInfo.addr, 4);
    EXPECT_TRUE(callbacks.of(kDongle).size() == 1u);

    // The held dongle leaves: polling stops, the connection closes.
    bus.unplug(1, 4);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 0));
    EXPECT_EQ(getConnectedFerrantMicNumbers(), 0);
    EXPECT_EQ(bus.openHandles(), 0);
    DongleManager* dongleEngine = getDongleCommEngine();
    std::lock_guard<std::mutex> lock(dongleEngine->mStateLock);
    EXPECT_EQ(dongleEngine->mKeyPolling, 0);
}

TEST_F(TuningWithDongle, FailedHidStartIsUndoneAndTheNextStartWorks) {
    bus.setInitFails(true);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_NE(initializeTuningService("quorin", 50, 1, 1), 0);
        EXPECT_NE(out.finish().find("failed to initialize hid"), std::string::npos);
    }
    EXPECT_EQ(channel(), nullptr);
    EXPECT_EQ(getHidWrapperInstance()->mInitialized.load(), 0);
    // Its USB listener went with it: the next profile's listener is the one the dongle reaches.
    bus.setInitFails(false);
    start("dunmar", 50, 1);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 1));
    EXPECT_STREQ(channel()->name, "dunmar");
    EXPECT_EQ(getConnectedFerrantMicNumbers(), 1);
}

TEST_F(TuningInterface, DunmarSendsFramesAndResendsAllAfterTheServerRestarted) {
    vyrtest::FakeEarBackServer server;
    ASSERT_TRUE(server.start(100));
    start("dunmar", 60, 1);
    ASSERT_TRUE(server.process().waitForOutput("conn 1 cat 0 sub 1 setMicVolume="));
    ASSERT_TRUE(server.restart(200));
    ASSERT_TRUE(server.process().waitForOutput("conn 2 cat 0 sub 1 startKaraoke=false;"));
    std::vector<vyrtest::EarBackFrame> again;
    for (const vyrtest::EarBackFrame& f : server.frames()) {
        if (f.connection == 2) {
            again.push_back(f);
        }
    }
    ASSERT_EQ(again.size(), 9u);
    EXPECT_EQ(again[0].payload.rfind("setFBCLevel=", 0), 0u) << again[0].payload;
    EXPECT_EQ(again[7].payload.rfind("setMicVolume=", 0), 0u) << again[7].payload;
    EXPECT_EQ(again[8].payload, "startKaraoke=false;");
    EXPECT_EQ(server.badFrames(), 0);
    // The server has no intensity control: refused, and the effect's own values stay.
    EXPECT_EQ(setRvbEchoIntensity(80), -1);
    EXPECT_EQ(getRvbEchoIntensity(), 50);
}

TEST_F(TuningInterface, RefusedStartChangesNothing) {
    start("quorin", 50, 1);
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(initializeTuningService("dunmar", 10, 0, 1), -1);
    EXPECT_NE(out.finish().find("alread got one channel here, name :quorin"), std::string::npos);
    ASSERT_NE(channel(), nullptr);
    EXPECT_STREQ(channel()->name, "quorin");
    EXPECT_EQ(getMicPercentageVolume(), 50);
    EXPECT_EQ(getHidWrapperInstance()->mInitialized.load(), 1);
    EXPECT_EQ(initializeTuningService("other", 10, 0, 1), -1);
    EXPECT_EQ(getUsbManagerInstance()->mMsgProcThreadId.joinable(), true);
}

TEST_F(TuningInterface, DemoDriverComesUp) {
    vyrtest::ChildProcess demo;
    ASSERT_TRUE(demo.start({vyrtest::builtProgram("clarvoxtuning_demo")}));
    EXPECT_TRUE(demo.waitForOutput("update event callback 3"));
    EXPECT_TRUE(demo.waitForOutput("initialize channel quorin success"));
    EXPECT_TRUE(demo.running());
    demo.stop();
}
