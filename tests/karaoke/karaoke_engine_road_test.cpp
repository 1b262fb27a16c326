// The engine's road into the service: the karaoke service runs in this
// process over the whole engine; a fake dongle answers behind the HID
// wrapper and its plug messages go into the engine's plug queue. What the
// engine's event thread hands the service's four callbacks shows in their
// log entries.
#include <gtest/gtest.h>

#include <thread>

#include "ClarvoxTuningEngine.h"
#include "KaraokeService.h"
#include "QuorinLogger.h"
#include "karaoke_fixture.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/fake_dongle.h"
#include "vyrtest/feed_uevent_source.h"
#include "vyrtest/plug_injector.h"
#include "vyrtest/wait.h"

namespace {

namespace klog = quorin::utils::logger;

struct Entry {
    std::string text;  // from the event name on
    std::thread::id thread;
};

// Key byte bits of the dongle.
constexpr uint8_t kPowerBit = 0x40;
constexpr uint8_t kVolumeUpBit = 0x04;

class KaraokeEngineRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.up());
        vyrhost::setSleepHook([](uint64_t) {});
        feed = vyrtest::InstallUeventFeed();
        dongle.installInHidWrapper();
        klog::LoggerSinkManager::instance().setSink([this](int, const std::string& line) {
            const std::string tag = "KaraokeService:";
            size_t at = line.find(tag);
            if (at != std::string::npos && line.find("Callback:", at) != std::string::npos) {
                entries.add({line.substr(at + tag.size()), std::this_thread::get_id()});
            }
        });
    }
    void TearDown() override {
        ferrant::service::ClarvoxTuningEngine::getInstance().deinitialize();
        klog::LoggerSinkManager::instance().setSink({});
        vyrhost::setSleepHook(nullptr);
    }
    bool waitEntry(const std::string& text) {
        return entries.waitFor([&](const Entry& e) { return e.text == text; });
    }

    karaoketest::KaraokeRoot fixture;
    karaoketest::Platform platform;
    std::shared_ptr<vyrtest::UeventFeed> feed;
    karaoke_test::FakeDongle dongle;
    vyrtest::Recorder<Entry> entries;
};

TEST_F(KaraokeEngineRoad, ConnectionPowerVolumeAndEffectReachTheServiceOnOneThreadInOrder) {
    ASSERT_EQ(0, quorin::service::KaraokeMain(false));
    auto& engine = ferrant::service::ClarvoxTuningEngine::getInstance();
    karaoke_test::PlugInjector plug;
    const QvUsbDevInfo info = dongle.deviceInfo();

    ASSERT_TRUE(plug.attach(info));
    ASSERT_TRUE(waitEntry("onDongleConnectionEventCallback:state=connected"));
    ASSERT_TRUE(waitEntry("onMicPowerChangedCallback:state=0"));  // the first poll reports every key
    dongle.setKeyByte(kPowerBit);
    ASSERT_TRUE(waitEntry("onMicPowerChangedCallback:state=1"));
    ASSERT_EQ(0, engine.setMicVolumePercentage(50));
    dongle.setKeyByte(kPowerBit | kVolumeUpBit);
    ASSERT_TRUE(waitEntry("onMicVolumeChangedCallback:volume=55"));  // step 5
    dongle.setKeyByte(kPowerBit);
    ASSERT_EQ(0, engine.selectKaraokeSoundEffect(2));
    ASSERT_TRUE(waitEntry("onKaraokeEffectChangedCallback:effectType=2"));
    ASSERT_TRUE(plug.detach(info));
    ASSERT_TRUE(waitEntry("onDongleConnectionEventCallback:state=disconnected"));

    const std::vector<Entry> seen = entries.values();
    const std::vector<std::string> want = {
        "onDongleConnectionEventCallback:state=connected",
        "onMicPowerChangedCallback:state=0",
        "onMicPowerChangedCallback:state=1",
        "onMicVolumeChangedCallback:volume=55",
        "onKaraokeEffectChangedCallback:effectType=2",
        "onDongleConnectionEventCallback:state=disconnected",
    };
    std::vector<std::string> texts;
    for (const Entry& e : seen) {
        texts.push_back(e.text);
    }
    EXPECT_EQ(want, texts);
    ASSERT_FALSE(seen.empty());
    for (const Entry& e : seen) {
        EXPECT_EQ(seen[0].thread, e.thread) << e.text;
    }
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
}

}  // namespace
