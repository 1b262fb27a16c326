// Plug events of the karaoke service: the service runs in this process with
// its uevents fed through the monitor's seam; clients see the events over
// the IPC (a client here, the console in a child process).
#include <gtest/gtest.h>

#include "ClarvoxTuningEngine.h"
#include "KaraokeService.h"
#include "karaoke_fixture.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/feed_uevent_source.h"
#include "vyrtest/wait.h"

namespace {

struct Plug {
    int id;
    Json::Value data;
    bool enabledThen;  // "isEnable" asked when the event came
};

class KaraokePlugEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.up());
        vyrhost::setSleepHook([](uint64_t) {});
        feed = vyrtest::InstallUeventFeed();
        ASSERT_EQ(0, quorin::service::KaraokeMain(false));
        ASSERT_TRUE(feed->WaitOpened());
        ASSERT_TRUE(client.link());
        client.client->addEventHandler(0, [this](int id, const Json::Value& data) {
            Json::Value reply;
            bool enabled = client.call("isEnable", &reply) && reply.asBool();
            plugs.add({id, data, enabled});
        });
    }
    void TearDown() override {
        client.client.reset();
        ferrant::service::ClarvoxTuningEngine::getInstance().deinitialize();
        vyrhost::setSleepHook(nullptr);
    }
    void feedPcm(const std::string& action, unsigned card) {
        feed->Feed(vyrtest::UeventText(action, vyrtest::soundPcmDevpath(card, 0), {"SUBSYSTEM=sound"}));
    }
    Plug plug(size_t n) {
        EXPECT_TRUE(plugs.waitCount(n));
        auto all = plugs.values();
        return all.size() >= n ? all[n - 1] : Plug{-1, {}, false};
    }

    karaoketest::KaraokeRoot fixture;
    karaoketest::Platform platform;
    std::shared_ptr<vyrtest::UeventFeed> feed;
    karaoketest::RawClient client;
    vyrtest::Recorder<Plug> plugs;
};

TEST_F(KaraokePlugEvents, EventsCarryTheDeviceAndTheEngineMicrophoneIsTurnedOffFirst) {
    fixture.plug(karaoketest::engineCard(1));
    feedPcm("add", 1);
    Plug added = plug(1);
    EXPECT_EQ(1, added.id);
    Json::Value want(Json::objectValue);
    want["name"] = "USBMIC\n";
    want["card"] = 1;
    want["device"] = 0;
    want["idVendor"] = "0c76";
    want["idProduct"] = "161f";
    EXPECT_EQ(want, added.data);

    Json::Value reply;
    ASSERT_TRUE(client.call("enable", &reply));
    ASSERT_TRUE(client.call("isEnable", &reply));
    ASSERT_TRUE(reply.asBool());

    // Another vendor's microphone comes and goes: only its events.
    fixture.plug(karaoketest::otherVendorCard(2));
    feedPcm("add", 2);
    EXPECT_EQ(1, plug(2).id);
    feedPcm("remove", 2);
    Plug otherGone = plug(3);
    EXPECT_EQ(0, otherGone.id);
    EXPECT_EQ("0d8c", otherGone.data["idVendor"].asString());
    EXPECT_TRUE(otherGone.enabledThen);

    // The engine's microphone goes: disabled before the event is raised.
    feedPcm("remove", 1);
    Plug gone = plug(4);
    EXPECT_EQ(0, gone.id);
    EXPECT_EQ(want, gone.data);
    EXPECT_FALSE(gone.enabledThen);
    ASSERT_TRUE(client.call("getMicVolume", &reply));
    EXPECT_EQ(-1, reply.asInt());  // the engine's microphone is gone too
}

TEST_F(KaraokePlugEvents, ConsolePrintsThePlugEvent) {
    vyrtest::ChildProcess console;
    ASSERT_TRUE(console.start({vyrtest::builtProgram("karaoketest")}, {}, true, true));
    ASSERT_TRUE(console.waitForOutput("\n> "));
    // The console's link is made before its first prompt.
    fixture.plug(karaoketest::otherVendorCard(1));
    feedPcm("add", 1);
    EXPECT_TRUE(console.waitForOutput("## evt: 1\n")) << console.output();
    feedPcm("remove", 1);
    EXPECT_TRUE(console.waitForOutput("## evt: 0\n")) << console.output();
    console.closeStdin();
    EXPECT_EQ(0, console.wait());
}

}  // namespace
