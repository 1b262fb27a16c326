// The service object's image tasks (on a held task runner), the artist
// hand-over, the program's argument forms and its environment set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <binder/IServiceManager.h>

#include "Compositor.h"
#include "EventRunner.h"
#include "ImagePlayer.h"
#include "MediaPlayer.h"
#include "QuorinService.h"
#include "media_service_fixture.h"
#include "mp_globals.h"
#include "mp_program.h"
#include "vyrhost/program_runner.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

using media::ipc::QuorinService;

std::vector<std::string> entriesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (e.rfind(prefix, 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

class ImageTasks : public ::testing::Test {
protected:
    void SetUp() override {
        QuorinService::getInstance()->init();
        m_tasks = QuorinService::getInstance()->getTaskHandler();
        ASSERT_TRUE(m_tasks);
        m_tasks->GetEventRunner()->HoldForTest(true);
        ImagePlayer::Instance()->controls().forceResult("setDataSource", 0);
        ImagePlayer::Instance()->controls().forceResult("runMainloop", 0);
        ImagePlayer::Instance()->controls().clearCallLog();
    }
    std::vector<std::string> log() { return ImagePlayer::Instance()->controls().callLog(); }
    std::shared_ptr<OHOS::AppExecFwk::EventHandler> m_tasks;
};

TEST_F(ImageTasks, OnlyTheLastOfThreeStartsIsShown) {
    auto* s = QuorinService::getInstance();
    EXPECT_EQ(s->startPlaying("/p/1.jpg", true, 0, 1), 0);
    EXPECT_EQ(s->startPlaying("/p/2.jpg", true, 0, 2), 0);
    EXPECT_EQ(s->startPlaying("/p/3.jpg", true, 0, 3), 0);
    EXPECT_TRUE(log().empty());  // nothing before the delay
    EXPECT_EQ(m_tasks->GetEventRunner()->StepForTest(), 1u);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"ImagePlayer::setImageAnimationDirction 3", "ImagePlayer::initImage",
                                        "ImagePlayer::setDataSource /p/3.jpg", "ImagePlayer::prepare",
                                        "ImagePlayer::runMainloop"}));
}

TEST_F(ImageTasks, AStopRightAfterAStartRunsOnlyTheStop) {
    auto* s = QuorinService::getInstance();
    compositorClearCallLog();
    EXPECT_EQ(s->startPlaying("/p/1.jpg", true, 0, 0), 0);
    EXPECT_EQ(s->stopPlaying(true, true), 0);
    EXPECT_EQ(m_tasks->GetEventRunner()->StepForTest(), 1u);
    EXPECT_EQ(log(), (std::vector<std::string>{"ImagePlayer::setFrameBufState 1", "ImagePlayer::stop",
                                               "ImagePlayer::reset"}));
    EXPECT_EQ(compositorCallLog(), std::vector<std::string>{"setAnimationStopped 1"});
}

TEST_F(ImageTasks, FailedDataSourceStopsTheTask) {
    ImagePlayer::Instance()->controls().forceResult("setDataSource", -1);
    EXPECT_EQ(QuorinService::getInstance()->startPlaying("/p/x.jpg", true, 0, 0), 0);
    EXPECT_EQ(m_tasks->GetEventRunner()->StepForTest(), 1u);
    EXPECT_TRUE(entriesStartingWith(log(), "ImagePlayer::prepare").empty());
}

TEST(QuorinServiceOps, ArtistIsHandedOutOnce) {
    auto* mp = MediaPlayer::Instance();
    std::string longArtist(1500, 'a');
    char* text = new char[longArtist.size() + 1];
    std::copy(longArtist.begin(), longArtist.end(), text);
    text[longArtist.size()] = '\0';
    delete[] mp->artist.exchange(text);
    char buffer[media::ipc::kArtistTextSize];
    EXPECT_EQ(QuorinService::getInstance()->getartist(buffer), 0);
    EXPECT_EQ(std::string(buffer), longArtist.substr(0, sizeof(buffer) - 1));
    EXPECT_EQ(QuorinService::getInstance()->getartist(buffer), -1);
}

TEST(QuorinServiceOps, MediaStartWithoutStartTimeKeepsThePendingPosition) {
    MediaPlayer::Instance()->controls().forceResult("prepare", 7);
    MediaPlayer::m_time = 1234;
    EXPECT_EQ(QuorinService::getInstance()->startPlaying("/no/such.ogg", false, 0, 0), 7);
    EXPECT_EQ(MediaPlayer::m_time.load(), 1234);
    EXPECT_EQ(QuorinService::getInstance()->startPlaying("/no/such.ogg", false, 800, 0), 7);
    EXPECT_EQ(MediaPlayer::m_time.load(), 800);
}

class SilentSink : public media::ipc::BnCallback {
public:
    void eventCallback(media::CallbackEvtType, int, std::string&) override {}
};

TEST(QuorinServiceClients, ACallbackWhoseProcessEndedIsRefused) {
    vyrtest::ChildProcess peer;
    ASSERT_TRUE(peer.start({vyrtest::builtProgram("hostile_media_service")}));
    ASSERT_TRUE(peer.waitForOutput("serving")) << peer.output();
    android::sp<android::IBinder> binder =
        android::defaultServiceManager()->getService(android::String16("media.quorin"));
    ASSERT_NE(binder, nullptr);
    peer.kill(SIGKILL);
    peer.wait();
    // Its death can no longer be watched: taken on, the entry would stay for good.
    auto* s = QuorinService::getInstance();
    EXPECT_FALSE(s->connect(media::ipc::ICallback::asInterface(binder)));
    android::sp<SilentSink> sink = new SilentSink();
    EXPECT_TRUE(s->connect(sink));  // nothing left behind for this process
    s->disconnect();
}

struct ArgumentCase {
    std::string argument;
    const char* player;      // which player got the data source
    std::string dataSource;  // its log entry after "setDataSource "
    int startPosition;
};

TEST(ProgramArgument, SelectsPlayerDataSourceAndStartPosition) {
    const std::string a = mediatest::base64("/mnt/usb/a.mp4");
    const std::vector<ArgumentCase> cases = {
        {a, "MediaPlayer", "/mnt/usb/a.mp4 (null)", 0},
        {a + "?skipTime=1500", "MediaPlayer", "/mnt/usb/a.mp4 (null)", 1500},
        {a + "?photo", "ImagePlayer", "/mnt/usb/a.mp4", 0},
        {"photo", "ImagePlayer", "", 0},
    };
    for (const auto& c : cases) {
        MediaPlayer::Instance()->controls().clearCallLog();
        ImagePlayer::Instance()->controls().clearCallLog();
        MediaPlayer::m_time = 0;
        std::vector<char> arg(c.argument.begin(), c.argument.end());
        arg.push_back('\0');
        mpRunCtrlThread(arg.data());
        auto mediaLog = MediaPlayer::Instance()->controls().callLog();
        auto imageLog = ImagePlayer::Instance()->controls().callLog();
        const auto& used = std::string(c.player) == "MediaPlayer" ? mediaLog : imageLog;
        const auto& other = std::string(c.player) == "MediaPlayer" ? imageLog : mediaLog;
        EXPECT_EQ(entriesStartingWith(used, std::string(c.player) + "::setDataSource"),
                  std::vector<std::string>{std::string(c.player) + "::setDataSource " + c.dataSource})
            << c.argument;
        EXPECT_TRUE(entriesStartingWith(
                        other, std::string(c.player == std::string("MediaPlayer") ? "Image" : "Media") +
                                   "Player::setDataSource")
                        .empty())
            << c.argument;
        EXPECT_EQ(MediaPlayer::m_time.load(), c.startPosition) << c.argument;
    }
}

TEST(ProgramArgument, NoArgumentOnlyRegistersTheReportFunction) {
    MediaPlayer::Instance()->controls().clearCallLog();
    ImagePlayer::Instance()->controls().clearCallLog();
    mpRunCtrlThread(nullptr);
    EXPECT_EQ(MediaPlayer::Instance()->controls().callLog(),
              std::vector<std::string>{"MediaPlayer::regMediaPlayerMSGHandler"});
    EXPECT_EQ(ImagePlayer::Instance()->controls().callLog(),
              std::vector<std::string>{"ImagePlayer::regImagePlayerMSGHandler"});
}

TEST(Environment, ModuleParameterLinesFollowTheRootPrefix) {
    std::vector<std::vector<std::string>> runs;
    vyrhost::setRunHook([&](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        runs.push_back(argv);
        return 0;
    });
    {
        // Without the decoder module (no parameters folder) nothing is run.
        vyrtest::TempRoot root;
        initEnvValue();
        EXPECT_TRUE(runs.empty());
        root.mkdir("/sys/module/amvdec_ports/parameters");
        initEnvValue();
    }
    vyrhost::setRunHook(nullptr);
    EXPECT_STREQ(getenv("XDG_RUNTIME_DIR"), "/run");
    EXPECT_STREQ(getenv("WESTEROS_SINK_USE_FREERUN"), "1");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0][2].rfind("echo 1 > '/", 0), 0u) << runs[0][2];
    EXPECT_NE(runs[0][2].find("/sys/module/amvdec_ports/parameters/multiplanar'"), std::string::npos)
        << runs[0][2];
    EXPECT_NE(runs[1][2].find("/sys/module/amvdec_ports/parameters/vp9_need_prefix'"), std::string::npos)
        << runs[1][2];
}

TEST(Environment, ModuleParameterLineReallyWritesUnderTheRoot) {
    vyrtest::TempRoot root;
    root.mkdir("/sys/module/amvdec_ports/parameters");
    initEnvValue();
    EXPECT_EQ(root.read("/sys/module/amvdec_ports/parameters/multiplanar"), "1\n");
    EXPECT_EQ(root.read("/sys/module/amvdec_ports/parameters/vp9_need_prefix"), "1\n");
}

}  // namespace

namespace {

TEST(Commands, PhotoDeInitBeforeTheServiceHasATaskHandler) {
    ASSERT_FALSE(QuorinService::getInstance()->getTaskHandler());
    ImagePlayer::Instance()->controls().clearCallLog();
    GAM_CMD_T cmd = {"am", "vyrMPlayer", nullptr, "photoDeInit", nullptr};
    EXPECT_EQ(OnAsyncCallback(GAM_CLIENT_CMD_TYPE_CMD, &cmd, sizeof(cmd)), -1);
    EXPECT_TRUE(bExit.load());
    EXPECT_EQ(ImagePlayer::Instance()->controls().callLog(),
              (std::vector<std::string>{"ImagePlayer::setFrameBufState 1", "ImagePlayer::stop",
                                        "ImagePlayer::reset", "ImagePlayer::release"}));
}

TEST(Commands, OtherCommandsLeaveTheProgramRunning) {
    GAM_CMD_T cmd = {"am", "vyrMPlayer", nullptr, "resume", nullptr};
    EXPECT_EQ(OnAsyncCallback(GAM_CLIENT_CMD_TYPE_CMD, &cmd, sizeof(cmd)), -1);
    EXPECT_EQ(OnSyncCallback(GAM_CLIENT_CMD_TYPE_CMD, &cmd, sizeof(cmd)), -1);
    EXPECT_FALSE(bExit.load());
}

}  // namespace
