// The shell browsing the debug data service: fields and sections from
// vyrdebug's listing (command 5), printed through command 3, and a callback
// section forwarded to the TV base service.
#include <gtest/gtest.h>

#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include "shell_fixture.h"
#include "vyrtest/tmux_session.h"

namespace {

using dbgtest::runShell;
using dbgtest::ShellRoot;

const char* const kStore =
    "{\"video\": {\"pq\": {\"brightness\": \"50\", \"contrast\": \"40\"}, \"gone\": {}},"
    " \"empty\": {\"s\": {}}}\n";

// vyrdebug over a stored file, with the TV base service's stand-in and one
// callback section registered.
struct DebugEnv : ShellRoot {
    DebugEnv() : ShellRoot(1) {
        root.write("/dev/console", "");
        root.write("/data/flash/vyrMwJsonData.json", kStore);
    }
    bool start() {
        if (!startTvServer() ||
            !tvbase.start({vyrtest::builtProgram("debug_recording_peer"), "TVBaseService"}) ||
            !tvbase.waitForOutput("ready", 20000) || !vyrdebug.start({vyrtest::builtProgram("vyrdebug")}) ||
            !vyrdebug.waitForOutput("TvDebugService instantiate", 20000)) {
            return false;
        }
        android::sp<android::IBinder> b =
            android::defaultServiceManager()->getService(android::String16("TvDebugService"));
        android::Parcel req, reply;
        req.writeInt32(6);
        req.writeInt32(0x1005);
        req.writeCString("tuner");
        req.writeCString("signal");
        req.writeCString("sig");
        return b != nullptr && b->transact(1, req, &reply) == android::NO_ERROR && reply.readInt32() == 0;
    }
    vyrtest::ChildProcess tvbase;
    vyrtest::ChildProcess vyrdebug;
};

TEST(DbgShellFields, FieldModeThroughTheDebugService) {
    DebugEnv env;
    ASSERT_TRUE(env.start());
    std::string out;
    EXPECT_EQ(
        runShell(
            "help\nF_video\nhelp\nS_pq\nS_gone\nquit\nF_empty\nhelp\nq\nF_tuner\nS_signal a b\nquit\nquit\n",
            &out),
        0);
    EXPECT_NE(out.find("\tsystem\t\tsystem settings\n\tF_empty\t\t\n\tF_tuner\t\t\n\tF_video\t\t\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("F_video@TV $"), std::string::npos) << out;
    // Sections with keys only; a callback section shows its tag.
    EXPECT_NE(out.find("Description ============\n\tS_pq\t\t\nF_video@TV $"), std::string::npos) << out;
    EXPECT_NE(out.find("Description ============\nF_empty@TV $"), std::string::npos) << out;
    EXPECT_NE(out.find("Error:Illegal Command."), std::string::npos) << out;  // S_gone has no keys
    EXPECT_EQ(env.root.read("/dev/console"),
              "\tbrightness" + std::string(30, ' ') + " 50\n\tcontrast" + std::string(32, ' ') + " 40\n");
    EXPECT_EQ(env.tvbase.output(),
              "ready TVBaseService\nCALL code=2 token=android.ITVBaseService cmd=0xf055 event=0x1005 n=2 "
              "args=a|b\n");
}

TEST(DbgShellFields, WithoutDebugServiceThereAreNoFields) {
    ShellRoot env(1);
    ASSERT_TRUE(env.startTvServer());
    std::string out;
    EXPECT_EQ(runShell("help\nF_video\nq\n", &out), 0);
    EXPECT_NE(out.find("system settings\nTV $"), std::string::npos) << out;
    EXPECT_NE(out.find("Error:Illegal Command."), std::string::npos);
}

TEST(DbgShellFields, FieldNamesCompleteUnderTmux) {
    if (!vyrtest::TmuxSession::available()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    DebugEnv env;
    ASSERT_TRUE(env.start());
    vyrtest::TmuxSession tmux;
    ASSERT_TRUE(tmux.start());
    ASSERT_TRUE(tmux.waitFor("sh>"));
    ASSERT_TRUE(tmux.line(vyrtest::builtProgram("tvdbgshell")));
    std::string screen;
    ASSERT_TRUE(tmux.waitFor("TV $", &screen)) << screen;
    tmux.keys({"F", "_", "v", "Tab", "Enter"});
    ASSERT_TRUE(tmux.waitFor("F_video@TV $", &screen)) << screen;
    tmux.keys({"S", "Tab", "Enter"});
    ASSERT_TRUE(tmux.waitFor("F_video@TV $S_pq\n", &screen)) << screen;
    tmux.keys({"q", "Enter", "q", "Enter"});
    tmux.line("echo '<shell' 'gone>'");  // the halves meet only in bash's output
    ASSERT_TRUE(tmux.waitFor("<shell gone>", &screen)) << screen;
    EXPECT_NE(env.root.read("/dev/console").find("\tcontrast"), std::string::npos);
}

}  // namespace
