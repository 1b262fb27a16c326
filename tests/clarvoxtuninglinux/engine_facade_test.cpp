// The engine facade over the whole engine: fixture root, stand-in platform,
// fake dongle on a fake USB bus, kernel node set.
#include <gtest/gtest.h>

#include <cJSON.h>
#include <cctype>
#include <fstream>
#include <unistd.h>
#include <string>

#include "ChannelManager.h"
#include "ClarvoxTuningEngine.h"
#include "DongleEngine.h"
#include "HidWrapper.h"
#include "QuorinTypes.h"
#include "engine_fixtures.h"
#include "vyrtest/capture.h"

using ferrant::service::ClarvoxTuningEngine;
using karaoke_test::Callback;

namespace {

constexpr int kPower = 0;
constexpr int kVolume = 1;
constexpr int kEffect = 2;
constexpr int kDongle = 3;

vyrtest::Recorder<int> gStray;

void strayCallback(int v) {
    gStray.add(v);
}

// Key byte bits of the fake dongle.
constexpr uint8_t kPowerBit = 0x40;
constexpr uint8_t kVolumeUpBit = 0x04;

class EngineFacade : public karaoke_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine.setEventCallback(kPower, reinterpret_cast<void*>(karaoke_test::CallbackLog::power));
        engine.setEventCallback(kVolume, reinterpret_cast<void*>(karaoke_test::CallbackLog::volume));
        engine.setEventCallback(kEffect, reinterpret_cast<void*>(karaoke_test::CallbackLog::effect));
        engine.setEventCallback(kDongle, reinterpret_cast<void*>(karaoke_test::CallbackLog::dongle));
    }
    void TearDown() override { engine.deinitialize(); }

    // Starts the engine and waits until the dongle is connected and its first poll reported.
    void startWithDongle() {
        ASSERT_EQ(engine.initialize(), 0);
        ASSERT_TRUE(callbacks.waitFor(kDongle, 1));
        ASSERT_TRUE(callbacks.waitFor(kPower, 0));
    }

    ClarvoxTuningEngine& engine = ClarvoxTuningEngine::getInstance();
};

int keyPolling() {
    DongleManager* dongle = getDongleCommEngine();
    std::lock_guard<std::mutex> lock(dongle->mStateLock);
    return dongle->mKeyPolling;
}

}  // namespace

TEST_F(EngineFacade, DongleKeysReachTheHostOnTheEventThreadInOrderAndTheVolumeIsStored) {
    engine.setEventCallback(5, reinterpret_cast<void*>(strayCallback));  // no such event
    startWithDongle();
    EXPECT_EQ(engine.getNumberofConnectedFerrantMics(), 1);
    EXPECT_EQ(engine.getMicPower(), 0);

    dongle.setKeyByte(kPowerBit);
    ASSERT_TRUE(callbacks.waitFor(kPower, 1));
    EXPECT_EQ(engine.getMicPower(), 1);

    ASSERT_EQ(engine.setMicVolumePercentage(50), 0);
    dongle.setKeyByte(kPowerBit | kVolumeUpBit);
    ASSERT_TRUE(callbacks.waitFor(kVolume, 55));  // step 5
    dongle.setKeyByte(kPowerBit);
    EXPECT_EQ(engine.getMicVolumePercentage(), 55);
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "140"));

    const std::vector<Callback> seen = callbacks.events.values();
    const std::vector<Callback> want = {
        {kDongle, 1, {}}, {kPower, 0, {}}, {kPower, 1, {}}, {kVolume, 55, {}}};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(seen[i] == want[i]) << i << ": " << seen[i].kind << " " << seen[i].value;
        EXPECT_EQ(seen[i].thread, seen[0].thread);
    }
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());

    // Written on the event thread after the callback returned.
    const long long deadline = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (karaoke_test::storedNumber(root, "micVolume", -1) != 55 && vyrtest::nowMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(karaoke_test::storedNumber(root, "micVolume", -1), 55);

    // Started again, the stored volume is applied (through the node set too).
    ASSERT_EQ(engine.deinitialize(), 0);
    EXPECT_EQ(engine.getMicVolumePercentage(), 0);  // no profile
    root.write("/sys/class/qvkaraoke/usb_mic_gain_l", "");
    ASSERT_EQ(engine.initialize(), 0);
    EXPECT_EQ(engine.getMicVolumePercentage(), 55);
    EXPECT_EQ(node("usb_mic_gain_l"), "140");
    EXPECT_EQ(gStray.size(), 0u);
}

TEST_F(EngineFacade, MicVolumeFollowsThePlatformMute) {
    ASSERT_EQ(engine.initialize(), 0);
    ASSERT_EQ(engine.setMicVolumePercentage(50), 0);
    EXPECT_EQ(node("usb_mic_gain_sys"), "256");
    EXPECT_EQ(node("usb_mic_gain_l"), "128");
    EXPECT_EQ(node("usb_mic_gain_r"), "128");

    Json::Value muted(Json::objectValue);
    muted["mute"] = true;
    ASSERT_TRUE(platform.setState(muted));
    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_VOLUME, pemora::ipc::MUTE));
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "0"));
    EXPECT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_r", "0"));

    muted["mute"] = false;
    ASSERT_TRUE(platform.setState(muted));
    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_VOLUME, pemora::ipc::UNMUTE));
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "128"));
    EXPECT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_r", "128"));
    EXPECT_TRUE(callbacks.of(kVolume).empty());
}

TEST_F(EngineFacade, UsbDiskReloadsTheConfigurationFromThePlatformsPath) {
    // The disk's curve halves the microphone; the platform's path is a host path.
    std::string half = karaoke_test::followingGlobalConfig([](cJSON* root) {
        cJSON* y = cJSON_CreateArray();
        cJSON_AddItemToArray(y, cJSON_CreateNumber(0));
        cJSON_AddItemToArray(y, cJSON_CreateNumber(0.5));
        karaoke_test::setMember(root, "micVolcurveY", y);
    });
    std::ofstream(disk.dir() + "/config.json") << half;

    ASSERT_EQ(engine.initialize(), 0);
    ASSERT_EQ(engine.setMicVolumePercentage(100), 0);
    EXPECT_EQ(node("usb_mic_gain_l"), "256");
    Json::Value data(Json::objectValue);
    data["pPath"] = disk.dir();
    data["deviceName"] = "sda1";
    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_USB, pemora::ipc::PLUG_IN, data));
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "128"));
    ASSERT_EQ(engine.setMicVolumePercentage(50), 0);
    EXPECT_EQ(node("usb_mic_gain_l"), "64");
}

TEST_F(EngineFacade, SuspendDisconnectsTheDongleAndResumeConnectsItAgain) {
    startWithDongle();
    dongle.setKeyByte(kPowerBit);
    ASSERT_TRUE(callbacks.waitFor(kPower, 1));
    const std::string token = node("tt");
    ASSERT_NE(node("mp"), token);  // karaoke on

    const size_t before = callbacks.events.size();
    EXPECT_EQ(engine.enterStr(), 0);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 0, before));
    EXPECT_EQ(node("mp"), token);  // karaoke off
    EXPECT_EQ(engine.getNumberofConnectedFerrantMics(), 0);
    // The polling was stopped before the HID layer closed the dongle.
    EXPECT_EQ(keyPolling(), 0);
    EXPECT_EQ(bus.openHandles(), 0);

    const size_t suspended = callbacks.events.size();
    EXPECT_EQ(engine.exitStr(), 0);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 1, suspended));
    EXPECT_EQ(engine.getNumberofConnectedFerrantMics(), 1);
    EXPECT_EQ(keyPolling(), 1);
    // The power bit is reported anew.
    ASSERT_TRUE(callbacks.waitFor(kPower, 1, suspended));
}

TEST_F(EngineFacade, RangeChecksAndAnswersWithoutAProfile) {
    EXPECT_EQ(engine.getMicVolumePercentage(), 0);
    EXPECT_EQ(engine.getMicPower(), 0);  // no profile is not power on
    EXPECT_EQ(engine.getNumberofConnectedFerrantMics(), -1);
    EXPECT_EQ(engine.getVersionInfo("dongle", "hardware"), "");
    EXPECT_EQ(engine.setEventCallback(5, reinterpret_cast<void*>(strayCallback)), 0);

    startWithDongle();
    struct Case {
        const char* what;
        std::function<int()> call;
        int want;
        const char* log;
    } cases[] = {
        {"mic 101", [&] { return engine.setMicVolumePercentage(101); }, -1, "invalid mic volume 101"},
        {"mic -1", [&] { return engine.setMicVolumePercentage(-1); }, -1, "invalid mic volume -1"},
        {"mic 0", [&] { return engine.setMicVolumePercentage(0); }, 0, nullptr},
        {"mic 100", [&] { return engine.setMicVolumePercentage(100); }, 0, nullptr},
        {"sys 0,0,0", [&] { return engine.setSystemVolumeInfo(0, 0, 0); }, -1, "invalid sys volume 0:0:0"},
        {"sys 0,100,101", [&] { return engine.setSystemVolumeInfo(0, 100, 101); }, -1,
         "invalid sys volume 0:100:101"},
        {"sys 0,100,100", [&] { return engine.setSystemVolumeInfo(0, 100, 100); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(c.call(), c.want) << c.what;
        const std::string text = out.finish();
        if (c.log != nullptr) {
            EXPECT_NE(text.find(c.log), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(engine.getMicVolumePercentage(), 100);

    EXPECT_EQ(engine.getVersionInfo("speaker", "firmware"), "");
    EXPECT_EQ(engine.getVersionInfo("dongle", "bios"), "");
    dongle.setHardwareVersion(0x02, 0x01);
    for (const char* type : {"dongle", "donglefoo"}) {
        const std::string hw = engine.getVersionInfo(type, "hardware");
        ASSERT_EQ(hw.size(), 4u) << type << ": " << hw;
        for (char ch : hw) {
            EXPECT_TRUE(isxdigit(static_cast<unsigned char>(ch))) << hw;
        }
    }
    EXPECT_EQ(gStray.size(), 0u);
}

TEST_F(EngineFacade, EffectSelectionIsStoredAndHostVolumeIsNot) {
    ASSERT_EQ(engine.initialize(), 0);
    EXPECT_EQ(engine.queryKaraokeSoundEffect(), 1);  // the store is empty: effect 1
    ASSERT_EQ(engine.setMicVolumePercentage(30), 0);

    ASSERT_EQ(engine.selectKaraokeSoundEffect(2), 0);
    ASSERT_TRUE(callbacks.waitFor(kEffect, 2));
    EXPECT_EQ(node("echo_gain"), "12");  // "changjiang", third in the list
    // Only the profile's six effects are taken; a refused one changes nothing.
    for (int index : {99, 6, -1}) {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(engine.selectKaraokeSoundEffect(index), -1) << index;
        EXPECT_NE(out.finish().find("no such effect " + std::to_string(index)), std::string::npos);
        EXPECT_EQ(engine.queryKaraokeSoundEffect(), 2);
        EXPECT_EQ(node("echo_gain"), "12");
    }
    ASSERT_EQ(engine.selectKaraokeSoundEffect(5), 0);
    ASSERT_TRUE(callbacks.waitFor(kEffect, 5));
    EXPECT_EQ(engine.queryKaraokeSoundEffect(), 5);
    EXPECT_EQ(callbacks.of(kEffect), (std::vector<Callback>{{kEffect, 2, {}}, {kEffect, 5, {}}}));

    // Stored by the event thread after each callback; the host volume never.
    const long long deadline = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (karaoke_test::storedNumber(root, "effectType", -1) != 5 && vyrtest::nowMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(karaoke_test::storedNumber(root, "effectType", -1), 5);
    EXPECT_EQ(karaoke_test::storedNumber(root, "micVolume", -1), -1);
    EXPECT_TRUE(callbacks.of(kVolume).empty());
}

TEST_F(EngineFacade, SoundOutputOfALineOutQueuesNothing) {
    ASSERT_EQ(engine.initialize(), 0);
    ASSERT_EQ(engine.setMicVolumePercentage(50), 0);
    // A reload would now read the halved curve.
    root.write(karaoke_test::profileFile("quorin", "config.json"),
               karaoke_test::followingGlobalConfig([](cJSON* root) {
                   cJSON* y = cJSON_CreateArray();
                   cJSON_AddItemToArray(y, cJSON_CreateNumber(0));
                   cJSON_AddItemToArray(y, cJSON_CreateNumber(0.5));
                   karaoke_test::setMember(root, "micVolcurveY", y);
               }));
    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_SND_OUTPUT, pemora::ipc::LINEOUT));
    // Events are handled in order: a volume event after it shows whether it queued a reload.
    Json::Value volume(Json::objectValue);
    volume["volume"] = 50;
    ASSERT_TRUE(platform.setState(volume));
    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_VOLUME, pemora::ipc::VOLUME_CHANGE));
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "64"));

    ASSERT_TRUE(platform.raiseEvent(pemora::ipc::CB_EVT_TYPE_SND_OUTPUT, pemora::ipc::SPEAKER));
    ASSERT_TRUE(karaoke_test::waitNode(root.dir(), "usb_mic_gain_l", "30"));
}

TEST_F(EngineFacade, FailedStartCanBeRetried) {
    const std::string config = root.read(karaoke_test::profileFile("quorin", "config.json"));
    ASSERT_EQ(unlink(root.path(karaoke_test::profileFile("quorin", "config.json")).c_str()), 0);
    EXPECT_NE(engine.initialize(), 0);
    EXPECT_EQ(getChannelManagerInstance()->getCurrentChannel(), nullptr);
    EXPECT_EQ(getHidWrapperInstance()->mInitialized.load(), 0);
    EXPECT_EQ(engine.getMicVolumePercentage(), 0);

    root.write(karaoke_test::profileFile("quorin", "config.json"), config);
    ASSERT_EQ(engine.initialize(), 0);
    ASSERT_TRUE(callbacks.waitFor(kDongle, 1));
    // A second start while running is refused and leaves the engine as it was.
    EXPECT_NE(engine.initialize(), 0);
    EXPECT_EQ(engine.getNumberofConnectedFerrantMics(), 1);
    EXPECT_EQ(engine.setMicVolumePercentage(40), 0);
    EXPECT_EQ(engine.getMicVolumePercentage(), 40);
}
