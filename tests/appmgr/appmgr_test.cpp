// Application and surface manager clients against the stand-in appmgrd.
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "CommonIPCClient.h"
#include "GamClient.h"
#include "SamClient.h"
#include "vyrtest/process.h"
#include "vyrtest/wait.h"

namespace {

bool startManager(vyrtest::ChildProcess& child) {
    return child.start({vyrtest::builtProgram("appmgrd")}) && child.waitForOutput("ready", 20000);
}

Json::Value ask(const char* service, const std::string& method, const Json::Value& param = Json::Value()) {
    auto c = std::make_shared<pemora::ipc::CommonIPCClient>();
    Json::Value req(Json::objectValue), reply;
    req["method"] = method;
    req["param"] = param;
    if (!c->init(service) || !c->sendCmd(req, reply)) {
        return Json::Value("failed");
    }
    return reply;
}

Json::Value command(const char* target, const char* cmd) {
    Json::Value p(Json::objectValue);
    p["target"] = target;
    p["command"] = cmd;
    return p;
}

}  // namespace

TEST(GamClient, RegisteredProgramGetsCommandsAndReportsItsLifecycle) {
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(startManager(manager));
    vyrtest::ChildProcess app;
    ASSERT_TRUE(app.start({vyrtest::builtProgram("gam_test_app"), "vyrMPlayer"}));
    ASSERT_TRUE(app.waitForOutput("started 0", 20000)) << app.output();
    ASSERT_TRUE(manager.waitForOutput("gam: vyrMPlayer -> am: started (vyrMPlayer)", 20000));

    EXPECT_EQ(ask("gam", "send", command("vyrMPlayer", "mediaDeInit")), Json::Value());
    ASSERT_TRUE(app.waitForOutput("got mediaDeInit from am param (null)", 20000)) << app.output();
    Json::Value sync = command("vyrMPlayer", "photoDeInit");
    sync["sync"] = true;
    ask("gam", "send", sync);
    ASSERT_TRUE(app.waitForOutput("sync type 0", 20000)) << app.output();
    // Not registered: the manager says so.
    EXPECT_EQ(ask("gam", "send", command("VyrDMR", "stop")), Json::Value("failed"));

    ask("gam", "send", command("vyrMPlayer", "stop"));
    EXPECT_EQ(app.wait(30000), 0) << app.output();
    EXPECT_NE(app.output().find("stopped 0"), std::string::npos) << app.output();
    EXPECT_NE(app.output().find("send after uninit -1"), std::string::npos) << app.output();

    Json::Value records = ask("gam", "records");
    ASSERT_EQ(records.size(), 2u) << records.toStyledString();
    EXPECT_EQ(records[0]["command"], "started");
    EXPECT_EQ(records[0]["sender"], "vyrMPlayer");
    EXPECT_EQ(records[0]["target"], "am");
    EXPECT_EQ(records[1]["command"], "stopped");
    EXPECT_EQ(ask("gam", "clients"), Json::Value(Json::arrayValue));
}

TEST(GamClient, FailsWithoutManagerAndLinksWhenItComesUp) {
    GAM_CMD_T started = {"Karaoke", "am", nullptr, "started", "Karaoke"};
    EXPECT_EQ(GAM_SendCmd(&started), -1);  // no ClientInit yet
    EXPECT_EQ(GAM_ClientInit(nullptr, nullptr, "Karaoke"), -1);
    EXPECT_EQ(GAM_SendCmd(&started), -1);
    EXPECT_EQ(GAM_SendCmd(nullptr), -1);
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(startManager(manager));
    EXPECT_EQ(GAM_SendCmd(&started), 0);  // the kept registration links now
    GAM_CMD_T noCommand = {"Karaoke", "am", nullptr, nullptr, "Karaoke"};
    EXPECT_EQ(GAM_SendCmd(&noCommand), -1);
    Json::Value expected(Json::arrayValue);
    expected.append("Karaoke");
    EXPECT_EQ(ask("gam", "clients"), expected);
    EXPECT_EQ(GAM_ClientUninit(), 0);
}

namespace {

vyrtest::Recorder<std::pair<int, std::thread::id>> g_records;
void onRecord(int evt, const Json::Value&) {
    g_records.add({evt, std::this_thread::get_id()});
}
SAMHandler g_handler = {nullptr, onRecord};

}  // namespace

TEST(SamClient, RecordEventsReachTheHandlerOnTheLibrarysThread) {
    EXPECT_EQ(SAM_ClientInit("VoxService", &g_handler), -1);  // no manager yet
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(startManager(manager));
    ASSERT_EQ(SAM_ClientInit("VoxService", &g_handler), 0);
    Json::Value p(Json::objectValue);
    p["target"] = "VoxService";
    p["evt"] = STARTING;
    ask("sam", "record", p);
    p["target"] = "mediaPlayer";  // someone else's
    EXPECT_EQ(ask("sam", "record", p), Json::Value("failed"));
    p["target"] = "VoxService";
    p["evt"] = STOPPED;
    ask("sam", "record", p);
    ASSERT_TRUE(g_records.waitCount(2));
    auto records = g_records.values();
    EXPECT_EQ(records[0].first, STARTING);
    EXPECT_EQ(records[1].first, STOPPED);
    EXPECT_NE(records[0].second, std::this_thread::get_id());
}

TEST(SamClient, DisplaysAreCreatedOnceAndDestroyedOnce) {
    EXPECT_EQ(SAM_CreateDisplay("imageplayer"), -1);  // not registered
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(startManager(manager));
    ASSERT_EQ(SAM_ClientInit("mediaPlayer", nullptr), 0);
    EXPECT_EQ(SAM_CreateDisplay("imageplayer"), 0);
    EXPECT_EQ(SAM_CreateDisplay("imageplayer"), -1);
    EXPECT_EQ(SAM_CreateDisplay(""), -1);
    EXPECT_EQ(ask("sam", "displays")["imageplayer"], "mediaPlayer");
    EXPECT_EQ(SAM_DestroyDisplay("imageplayer"), 0);
    EXPECT_EQ(SAM_DestroyDisplay("imageplayer"), -1);
    EXPECT_EQ(ask("sam", "displays"), Json::Value(Json::objectValue));
}
