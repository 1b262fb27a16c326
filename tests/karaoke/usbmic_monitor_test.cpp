// Both copies of the USB microphone monitor run this file: the voice copy's
// program is built with VYR_USBMIC_VOICE_COPY.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "UsbMicMonitor.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/feed_uevent_source.h"
#include "vyrtest/sound_cards.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

using quorin::service::MicDeviceInfo;
using quorin::service::MicEventListener;
using quorin::service::PlugState;
using quorin::service::UsbMicMonitor;

namespace {

#ifdef VYR_USBMIC_VOICE_COPY
constexpr bool kVoice = true;
#else
constexpr bool kVoice = false;
#endif

struct Plug {
    PlugState state;
    MicDeviceInfo info;
};

class RecordingListener : public MicEventListener {
public:
    void onPlugEvent(PlugState state, MicDeviceInfo& info) override { events.add({state, info}); }
    vyrtest::Recorder<Plug> events;
};

std::string pcmUevent(const std::string& action, unsigned card, unsigned device) {
    return vyrtest::UeventText(action, vyrtest::soundPcmDevpath(card, device), {"SUBSYSTEM=sound"});
}

class UsbMicMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        vyrhost::setSleepHook([this](uint64_t us) { sleeps.add(us); });
        feed = vyrtest::InstallUeventFeed();
    }
    void TearDown() override {
        monitor.reset();
        vyrhost::setSleepHook(nullptr);
        vyrhost::SetUeventSourceFactory(nullptr);
    }
    void start() {
        monitor = UsbMicMonitor::create();
        ASSERT_TRUE(monitor);
        EXPECT_EQ(kVoice ? 1 : 0, monitor->addEventListener(&listener));
        ASSERT_TRUE(feed->WaitOpened());
    }
    // Waits for the n-th reported event (1-based).
    Plug event(size_t n) {
        EXPECT_TRUE(listener.events.waitCount(n));
        auto all = listener.events.values();
        return all.size() >= n ? all[n - 1] : Plug{quorin::service::PLUG_STATE_REMOVED, {}};
    }

    vyrtest::TempRoot root;
    std::shared_ptr<vyrtest::UeventFeed> feed;
    vyrtest::Recorder<uint64_t> sleeps;
    RecordingListener listener;
    std::unique_ptr<UsbMicMonitor> monitor;
};

TEST_F(UsbMicMonitorTest, DeviceListAppendsUsbCardsOnly) {
    vyrtest::writeSoundCard(root, {});  // card 1: a USB microphone
    vyrtest::SoundCardSpec builtin;
    builtin.card = 0;
    builtin.id = "HDMI\n";
    builtin.modalias = "platform:snd-hdmi\n";
    vyrtest::writeSoundCard(root, builtin);
    vyrtest::SoundCardSpec noPcm;
    noPcm.card = 2;
    noPcm.pcm = false;
    vyrtest::writeSoundCard(root, noPcm);
    vyrtest::SoundCardSpec remote1;
    remote1.card = 3;
    remote1.device = 2;
    remote1.id = "Remote\n";
    remote1.modalias = "usb:v33FApFF02d0001dc00\n";
    vyrtest::writeSoundCard(root, remote1);
    vyrtest::SoundCardSpec remote2;
    remote2.card = 4;
    remote2.modalias = "usb:v5950p5444d0001dc00\n";
    vyrtest::writeSoundCard(root, remote2);
    root.mkdir("/sys/class/sound/controlC0");  // not a card entry

    start();
    MicDeviceInfo earlier;
    earlier.name = "kept";
    std::list<MicDeviceInfo> list = {earlier};
    EXPECT_TRUE(monitor->getDeviceList(&list));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ("kept", list.front().name);  // the caller's list is not cleared
    list.pop_front();
    list.sort([](const MicDeviceInfo& a, const MicDeviceInfo& b) { return a.card < b.card; });
    std::vector<std::string> got;
    for (const auto& d : list) {
        got.push_back(d.name + "|" + std::to_string(d.card) + "," + std::to_string(d.device) + "|" +
                      d.idVendor + ":" + d.idProduct);
    }
    std::vector<std::string> want = {"USBMic\n|1,0|0d8c:0014"};
    if (kVoice) {
        want.push_back("Remote\n|3,2|33fa:ff02");
        want.push_back("USBMic\n|4,0|5950:5444");
    }
    EXPECT_EQ(want, got);

    std::list<MicDeviceInfo> none;
    vyrtest::TempRoot empty;  // no "/sys/class/sound" at all
    EXPECT_FALSE(monitor->getDeviceList(&none));
    EXPECT_TRUE(none.empty());
}

TEST_F(UsbMicMonitorTest, ArrivalIsReportedOnceItsFilesRead) {
    start();
    // The files appear while the monitor waits for them: after its second wait.
    vyrhost::setSleepHook([this](uint64_t us) {
        sleeps.add(us);
        if (sleeps.size() == 2) {
            vyrtest::writeSoundCard(root, {});
        }
    });
    feed->Feed(pcmUevent("add", 1, 0));
    Plug p = event(1);
    EXPECT_EQ(quorin::service::PLUG_STATE_ADDED, p.state);
    EXPECT_EQ("USBMic\n", p.info.name);
    EXPECT_EQ(1, p.info.card);
    EXPECT_EQ(0, p.info.device);
    EXPECT_EQ("0d8c", p.info.idVendor);
    EXPECT_EQ("0014", p.info.idProduct);
    EXPECT_EQ((std::vector<uint64_t>{200000, 200000}), sleeps.values());
}

TEST_F(UsbMicMonitorTest, ArrivalWithoutFilesIsReportedEmptyAfterFourTries) {
    start();
    feed->Feed(pcmUevent("add", 5, 1));
    Plug p = event(1);
    EXPECT_EQ(quorin::service::PLUG_STATE_ADDED, p.state);
    EXPECT_EQ("", p.info.name);
    EXPECT_EQ(5, p.info.card);
    EXPECT_EQ(1, p.info.device);
    EXPECT_EQ("", p.info.idVendor);
    EXPECT_EQ("", p.info.idProduct);
    EXPECT_EQ((std::vector<uint64_t>{200000, 200000, 200000, 200000}), sleeps.values());
}

TEST_F(UsbMicMonitorTest, ReplugReplacesTheKnownEntry) {
    vyrtest::writeSoundCard(root, {});
    start();
    feed->Feed(pcmUevent("add", 1, 0));
    EXPECT_EQ("USBMic\n", event(1).info.name);
    root.write("/sys" + vyrtest::soundCardDevpath(1) + "/id", "Other\n");
    feed->Feed(pcmUevent("add", 1, 0));
    EXPECT_EQ("Other\n", event(2).info.name);
    feed->Feed(pcmUevent("remove", 1, 0));
    Plug gone = event(3);
    EXPECT_EQ(quorin::service::PLUG_STATE_REMOVED, gone.state);
    EXPECT_EQ("Other\n", gone.info.name);
    EXPECT_EQ("0d8c", gone.info.idVendor);
    // Nothing is left of either plug: a second removal finds no entry.
    feed->Feed(pcmUevent("remove", 1, 0));
    feed->Feed(pcmUevent("add", 1, 0));
    Plug next = event(4);
    EXPECT_EQ(kVoice ? quorin::service::PLUG_STATE_REMOVED : quorin::service::PLUG_STATE_ADDED, next.state);
    if (kVoice) {
        EXPECT_EQ("", next.info.name);
    }
}

TEST_F(UsbMicMonitorTest, IgnoresControlNodesOtherPathsAndNonKernelSenders) {
    vyrtest::writeSoundCard(root, {});
    vyrtest::SoundCardSpec second;
    second.card = 2;
    second.id = "Second\n";
    vyrtest::writeSoundCard(root, second);
    start();
    feed->Feed(vyrtest::UeventText("add", vyrtest::soundCardDevpath(1) + "/controlC1"));
    feed->Feed(vyrtest::UeventText("add", "/devices/pci0000:00/usb1/1-1/1-1:1.0/input/input7/event3"));
    feed->Feed(vyrtest::UeventText("add", "/sound/card1/pcmC1D0c"));  // no "/devices"
    feed->Feed(pcmUevent("add", 1, 0), 4242);                         // a user process posing as the kernel
    feed->Feed(pcmUevent("add", 2, 0));
    Plug p = event(1);
    EXPECT_EQ("Second\n", p.info.name);
    EXPECT_EQ(2, p.info.card);
    ASSERT_TRUE(feed->WaitTaken(5));
    EXPECT_EQ(1u, listener.events.size());
}

TEST_F(UsbMicMonitorTest, CardPresentAtStartThenUnplugged) {
    vyrtest::writeSoundCard(root, {});
    vyrtest::SoundCardSpec second;
    second.card = 2;
    vyrtest::writeSoundCard(root, second);
    start();
    feed->Feed(pcmUevent("remove", 1, 0));
    feed->Feed(pcmUevent("add", 2, 0));
    Plug first = event(1);
    if (kVoice) {
        EXPECT_EQ(quorin::service::PLUG_STATE_REMOVED, first.state);
        EXPECT_EQ(1, first.info.card);
        EXPECT_EQ(0, first.info.device);
        EXPECT_EQ("", first.info.name);
        EXPECT_EQ("", first.info.idVendor);
        EXPECT_EQ("", first.info.idProduct);
    } else {
        EXPECT_EQ(quorin::service::PLUG_STATE_ADDED, first.state);
        EXPECT_EQ(2, first.info.card);
    }
}

TEST_F(UsbMicMonitorTest, RemoteDongleArrival) {
    vyrtest::SoundCardSpec remote;
    remote.modalias = "usb:v33fapff02d0001\n";
    vyrtest::writeSoundCard(root, remote);
    vyrtest::SoundCardSpec second;
    second.card = 2;
    vyrtest::writeSoundCard(root, second);
    start();
    feed->Feed(pcmUevent("add", 1, 0));
    feed->Feed(pcmUevent("add", 2, 0));
    Plug first = event(1);
    EXPECT_EQ(kVoice ? 1 : 2, first.info.card);
}

TEST(UsbMicMonitorLifetime, DestroyingARunningMonitorJoinsItsThread) {
    // The real netlink source: the thread blocks in its receive until woken.
    vyrhost::SetUeventSourceFactory(nullptr);
    for (int i = 0; i < 3; ++i) {
        auto monitor = UsbMicMonitor::create();
        ASSERT_TRUE(monitor);
        monitor.reset();
    }
    // And on a fed source that never delivers.
    auto feed = vyrtest::InstallUeventFeed();
    auto monitor = UsbMicMonitor::create();
    ASSERT_TRUE(feed->WaitOpened());
    monitor.reset();
    vyrhost::SetUeventSourceFactory(nullptr);
}

}  // namespace
