#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "EarBackCommMgr.h"
#include "LocalSocketClient.h"
#include "earback_fixtures.h"
#include "eb_protocol.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/capture.h"
#include "vyrtest/fake_earback_server.h"
#include "vyrtest/wait.h"

using vyrtest::EarBackFrame;

namespace {

vyrtest::Recorder<int> gResets;
// When set, the reset callback holds the client thread until it opens.
std::atomic<vyrtest::Gate*> gHold{nullptr};

int onReset() {
    gResets.add(1);
    if (vyrtest::Gate* hold = gHold) {
        hold->wait();
    }
    return 0;
}

// A server message of exactly the 1023 bytes the client reads at once, so
// that messages sent one after another are never read as one.
std::string paddedMessage(const std::string& text) {
    return text + std::string(1023 - text.size(), ' ');
}

class SocketEarBack : public ::testing::Test {
protected:
    void SetUp() override {
        // Abstract names are host-wide: one per test process.
        setenv("VYR_KARAOKE_HAL_SOCKET", ("vyrtest.earback." + std::to_string(getpid())).c_str(), 1);
        unsetenv("VYR_KARAOKE_HAL_UID");
        // Reconnect sooner than every second; the waits stay real sleeps.
        vyrhost::setSleepHook([](uint64_t us) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(us, 20000)));
        });
        ASSERT_EQ(mgr->setEarBackMode(0), 0);
        ASSERT_EQ(mgr->setupEBCommunicationResetListener(onReset), 0);
    }
    void TearDown() override {
        if (vyrtest::Gate* hold = gHold) {
            hold->open();
        }
        mgr->stopEarBackCommRoutine();
        vyrhost::setSleepHook({});
    }
    // Waits for the frame with `payload` on connection `conn`.
    bool waitForFrame(int conn, const std::string& payload) {
        return server.process().waitForOutput("conn " + std::to_string(conn) + " cat 0 sub 1 " + payload +
                                              "\n");
    }

    EarBackCommMgr* mgr = getEarBackCommMgr();
    vyrtest::FakeEarBackServer server;
};

}  // namespace

TEST_F(SocketEarBack, ResetRunsOnTheFirstTokenAndOnlyWhenItChanges) {
    ASSERT_TRUE(server.start(100));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    ASSERT_TRUE(gResets.waitCount(1));
    // The same token again, on the same connection and on a new one.
    ASSERT_TRUE(server.sendToken());
    ASSERT_TRUE(server.restart(100));
    ASSERT_TRUE(server.waitConnected(2));
    ASSERT_TRUE(server.restart(200));
    ASSERT_TRUE(server.waitConnected(3));
    ASSERT_TRUE(gResets.waitCount(2));
    // Connection 3 came after everything sent before it was read.
    ASSERT_TRUE(server.restart(300));
    ASSERT_TRUE(gResets.waitCount(3));
    EXPECT_EQ(gResets.size(), 3u);
}

TEST_F(SocketEarBack, FramesQueuedWhileTheServerIsDownArriveInOrder) {
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    EXPECT_EQ(mgr->setMicVolume(256), 0);
    EXPECT_EQ(mgr->startKaraoke(1), 0);
    EXPECT_EQ(mgr->setFBCLevel(2), 0);
    EXPECT_EQ(mgr->startKaraoke(0), 0);
    ASSERT_TRUE(server.start(7));
    ASSERT_TRUE(server.waitFrames(4));
    std::vector<EarBackFrame> frames = server.frames();
    ASSERT_EQ(frames.size(), 4u);
    const char* want[] = {"setMicVolume=256;", "startKaraoke=true;", "setFBCLevel=2;", "startKaraoke=false;"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i].payload, want[i]);
        EXPECT_EQ(frames[i].category, 0);
        EXPECT_EQ(frames[i].sub, 1);
        EXPECT_EQ(frames[i].connection, 1);
    }
    EXPECT_EQ(server.badFrames(), 0);
    EXPECT_TRUE(gResets.waitCount(1));
}

TEST_F(SocketEarBack, ConfigurationsBecomeParameterFrames) {
    ASSERT_TRUE(server.start(7));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    KaraokeConfig cfg = earback_test::sampleConfig();
    SoundEffectConfig fx = earback_test::sampleEffect();
    EXPECT_EQ(mgr->setGlobalEffectConfig(&cfg), 0);
    EXPECT_EQ(mgr->setSoundEffectConfig(&fx), 0);
    ASSERT_TRUE(server.waitFrames(7));
    std::vector<EarBackFrame> frames = server.frames();
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0].payload, "setFBCLevel=2;");
    std::string eq = "sceneId=255;GLOBAL_EQ_ON_OFF=3;";
    for (int b = 1; b <= 9; ++b) {
        std::string n = std::to_string(b);
        eq += "GLOBAL_EQ_FC" + n + "=" + std::to_string(100 * b) + ";GLOBAL_EQ_TYPE" + n + "=" +
              std::to_string(9 + b) + ";GLOBAL_EQ_GAIN" + n + "=" + std::to_string(b - 5) + ";GLOBAL_EQ_Q" +
              n + "=" + std::to_string(69 + b) + ";";
    }
    const std::string want[] = {
        eq,
        "sceneId=255;ECHO_TYPE=2;ECHO_TIME=120;ECHO_VOL=40;ECHO_FEEDBACK=31;ECHO_HIGHCUT=8000;ECHO_LOWCUT="
        "200;"
        "ECHO_STWIDE=50;ECHO_ON_OFF=1;",
        "sceneId=255;REV_TYPE=3;REV_TIME=900;REV_VOL=30;REV_HIGHDAMP=60;REV_HIGHCUT=9000;REV_LOWCUT=150;"
        "REV_STWIDE=70;REV_ON_OFF=1;",
        "sceneId=255;COMP_THRES=-20;COMP_PREGAIN=6;COMP_ATTACK=11;COMP_RELEASE=210;COMP_RATIO=4;COMP_VOLUME="
        "6;",
        "sceneId=0;ECHO_TYPE=5;ECHO_TIME=130;ECHO_VOL=41;ECHO_FEEDBACK=32;ECHO_HIGHCUT=7000;ECHO_LOWCUT=210;"
        "ECHO_STWIDE=51;ECHO_ON_OFF=0;",
        "sceneId=0;REV_TYPE=6;REV_TIME=800;REV_VOL=33;REV_HIGHDAMP=61;REV_HIGHCUT=8500;REV_LOWCUT=160;"
        "REV_STWIDE=71;REV_ON_OFF=0;",
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(frames[i + 1].payload, want[i]) << i;
        EXPECT_EQ(frames[i + 1].category, 1);
        EXPECT_EQ(frames[i + 1].sub, 0);
    }
    EXPECT_EQ(server.badFrames(), 0);
}

TEST_F(SocketEarBack, MicSwitchAndIntensityAreNotForTheServer) {
    ASSERT_TRUE(server.start(7));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    vyrtest::CaptureOutput out;
    EXPECT_EQ(mgr->enableMicphoneUsage(1), -1);
    EXPECT_EQ(mgr->setRvbEchoByIntensity(100, 40, 30), -1);
    EXPECT_EQ(mgr->setMicVolume(3), 0);
    ASSERT_TRUE(server.waitFrames(1));
    std::string text = out.out();
    EXPECT_NE(text.find("switch 1 not available"), std::string::npos);
    EXPECT_NE(text.find("not implemented"), std::string::npos);
    // Frames leave in order, so nothing was queued before the gain.
    std::vector<EarBackFrame> frames = server.frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].payload, "setMicVolume=3;");
}

TEST_F(SocketEarBack, MessagesWithoutANumericTokenAreIgnored) {
    ASSERT_TRUE(server.start(100));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    ASSERT_TRUE(gResets.waitCount(1));
    for (const char* text : {"not json at all", "{\"token\": \"7\"}", "{\"other\": 7}", "{\"token\": null}",
                             "[{\"token\": 7}]", "{\"token\": 1e999}"}) {
        ASSERT_TRUE(server.sendRaw(paddedMessage(text))) << text;
    }
    ASSERT_TRUE(server.sendRaw(paddedMessage("{\"token\": 300}")));
    ASSERT_TRUE(gResets.waitCount(2));
    EXPECT_EQ(gResets.size(), 2u);
    // Still the first connection.
    EXPECT_EQ(mgr->setMicVolume(9), 0);
    EXPECT_TRUE(waitForFrame(1, "setMicVolume=9;"));
    EXPECT_FALSE(server.sawConnection(2));
}

TEST_F(SocketEarBack, ServerClosingMidWriteLeavesTheProcessAliveAndTheClientReconnects) {
    // A write to a gone server must fail, not kill the process.
    std::signal(SIGPIPE, SIG_DFL);
    ASSERT_TRUE(server.start(100));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    ASSERT_TRUE(gResets.waitCount(1));
    ASSERT_TRUE(server.closeAfterFrames(1));
    // More than the socket buffers hold, so the client is still writing when the server goes.
    char frame[EB_PARAMS_MESSAGE_CAPACITY];
    std::string payload(4000, 'x');
    int len = composeMessage(1, 0, payload.data(), static_cast<int>(payload.size()), frame, sizeof frame);
    ASSERT_GT(len, 0);
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(getLocalSocketClient()->sendMessageAsync(frame, len), 0);
    }
    ASSERT_TRUE(server.waitClosed(1));
    ASSERT_TRUE(server.waitConnected(2));
    EXPECT_EQ(mgr->setMicVolume(11), 0);
    EXPECT_TRUE(waitForFrame(2, "setMicVolume=11;"));
    EXPECT_EQ(server.badFrames(), 0);
    // The same server process: no reset.
    EXPECT_EQ(gResets.size(), 1u);
}

TEST_F(SocketEarBack, WriteToAServerThatWentAwayFailsAndTheClientReconnects) {
    std::signal(SIGPIPE, SIG_DFL);
    vyrtest::Gate hold;
    gHold = &hold;
    ASSERT_TRUE(server.start(100));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    // While the client thread sits in the reset callback, the server drops
    // the connection and a frame is queued: the client writes before it
    // reads, so its next step is a write to a closed peer.
    ASSERT_TRUE(gResets.waitCount(1));
    ASSERT_TRUE(server.restart(100));
    EXPECT_EQ(mgr->setMicVolume(10), 0);
    hold.open();
    ASSERT_TRUE(server.waitConnected(2));
    EXPECT_EQ(mgr->setMicVolume(11), 0);
    EXPECT_TRUE(waitForFrame(2, "setMicVolume=11;"));
    EXPECT_EQ(gResets.size(), 1u);
    gHold = nullptr;
}

TEST_F(SocketEarBack, ServerOfAnotherUidGetsNoFrame) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running a server under another uid needs root";
    }
    EXPECT_EQ(mgr->setMicVolume(1), 0);
    ASSERT_TRUE(server.start(100, 65534));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    // Refused, and tried again a cycle later.
    ASSERT_TRUE(server.waitClosed(1));
    ASSERT_TRUE(server.waitConnected(2));
    EXPECT_TRUE(server.frames().empty());
    EXPECT_EQ(gResets.size(), 0u);
}

TEST_F(SocketEarBack, ServerUidSettingNamesTheAcceptedServer) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running a server under another uid needs root";
    }
    setenv("VYR_KARAOKE_HAL_UID", "65534", 1);
    EXPECT_EQ(mgr->setMicVolume(1), 0);
    ASSERT_TRUE(server.start(100, 65534));
    ASSERT_EQ(mgr->startEarBackCommRoutine(), 0);
    EXPECT_TRUE(waitForFrame(1, "setMicVolume=1;"));
    EXPECT_TRUE(gResets.waitCount(1));
}

TEST_F(SocketEarBack, DirectSendAndReceiveOnTheCallersThread) {
    LocalSocketClient* client = getLocalSocketClient();
    char frame[EB_CTRL_MESSAGE_CAPACITY];
    int len = composeMessage(0, 1, "setMicVolume=5;", 15, frame, sizeof frame);
    EXPECT_EQ(client->sendMessage(frame, len), -1);
    EXPECT_EQ(client->recvMessage(frame, len), -1);
    EXPECT_EQ(client->connectToLocalSockServer(), -1);  // no server yet
    ASSERT_TRUE(server.start(42));
    ASSERT_EQ(client->connectToLocalSockServer(), 0);
    char reply[64] = {};
    ASSERT_GT(client->recvMessage(reply, sizeof reply - 1), 0);
    EXPECT_STREQ(reply, "{\"token\": 42}");
    EXPECT_EQ(client->sendMessage(frame, len), len);
    EXPECT_TRUE(waitForFrame(1, "setMicVolume=5;"));
    // After the server restarted, the retry reconnects and sends again.
    ASSERT_TRUE(server.restart(43));
    len = composeMessage(0, 1, "setMicVolume=6;", 15, frame, sizeof frame);
    EXPECT_EQ(client->sendMessageRetry(frame, len), len);
    EXPECT_TRUE(waitForFrame(2, "setMicVolume=6;"));
    EXPECT_EQ(client->disconnectFromServer(), 0);
    EXPECT_EQ(client->sendMessage(frame, len), -1);
}
