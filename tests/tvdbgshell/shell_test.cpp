// The shell program with its input on a pipe, against the test TV server.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "shell_fixture.h"

namespace {

using dbgtest::runShell;
using dbgtest::ShellRoot;

size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

TEST(DbgShell, ModuleCommandsThroughTheMailbox) {
    ShellRoot env;
    ASSERT_TRUE(env.startTvServer());
    std::string out;
    EXPECT_EQ(runShell("picture\ngetpq 5\nsetreg 0x20 3 1 2\nsetreg 0x20 2 7 8\ngetbad\nbogus\nq\nq\n", &out),
              0);
    const std::string sep(27, '=');
    EXPECT_NE(out.find("picture@TV $"), std::string::npos) << out;
    EXPECT_NE(out.find(sep + "\nmin:1\tmax:2\t\nmin:3\tmax:4\t\n" + sep + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("parse para err."), std::string::npos) << out;
    EXPECT_NE(out.find(sep + "\nret:0\t\n" + sep + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("request failure!"), std::string::npos) << out;
    EXPECT_EQ(count(out, "Error:Illegal Command."), 1u) << out;

    // The requests in order: the probe, getpq 5, then the complete array only.
    env.tvserver.stop();
    const std::string& reqs = env.tvserver.output();
    EXPECT_NE(reqs.find("REQ 804a 4a800000\n"
                        "REQ 10 1000000005000000\n"
                        "REQ 11 110000002000000002000000"
                        "07000000"
                        "08000000\n"
                        "REQ 12 12000000\n"),
              std::string::npos)
        << reqs;
    // The mailbox is ours only and sized before it is mapped.
    struct stat st;
    ASSERT_EQ(::stat(env.root.path("/atv/.tv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 4096);
}

TEST(DbgShell, HelpAndModes) {
    ShellRoot env;
    ASSERT_TRUE(env.startTvServer());
    std::string out;
    EXPECT_EQ(runShell("HELP\npicture\n?\nsystem\nQuit\ngetpq 1\nq\n", &out), 0);
    EXPECT_NE(out.find("======= Command ============== Description ============\n"
                       "\tpicture\t\tpicture quality\n"
                       "\tsystem\t\tsystem settings\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\tgetbad\t\t\n\tgetpq\t\tread the pq range\n\tsetreg\t\twrite registers\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("system@TV $"), std::string::npos);
    // Back at top level a module command is unknown.
    EXPECT_EQ(count(out, "Error:Illegal Command."), 1u) << out;
}

TEST(DbgShell, WithoutSystemModuleTheProbeEndsTheRun) {
    ShellRoot env(0, "[picture]\ncommand = picture\ninstruction = 0x8001\n", "[x]\ncommand = x\n");
    std::string out;
    EXPECT_EQ(runShell("picture\n", &out), 0);
    EXPECT_EQ(count(out, "Error:Illegal Command."), 2u) << out;
    EXPECT_EQ(out.find("TV $"), std::string::npos) << out;
}

TEST(DbgShell, WithoutCatalogue) {
    ShellRoot env(0, nullptr, nullptr);
    std::string out;
    EXPECT_EQ(runShell("", &out), 2);
    EXPECT_EQ(out.find("parse mods fail\n"), 0u) << out;
    EXPECT_NE(out.find("source build/run/env"), std::string::npos) << out;
    EXPECT_EQ(out.find("please load cfg"), std::string::npos) << out;
}

TEST(DbgShell, MailboxThatCannotBeOpenedEndsWithStatusOne) {
    ShellRoot env;
    vyrtest::removeTree(env.root.path("/atv"));
    std::string out;
    EXPECT_EQ(runShell("", &out), 1);
    EXPECT_NE(out.find("/atv/.tv: No such file or directory"), std::string::npos) << out;
    // Someone else's symlink in its place is refused, not followed.
    env.root.mkdir("/atv");
    ASSERT_EQ(::symlink(env.root.path("/elsewhere").c_str(), env.root.path("/atv/.tv").c_str()), 0);
    EXPECT_EQ(runShell("", &out), 1);
    EXPECT_FALSE(env.root.exists("/elsewhere"));
}

// With no TV server behind the mailbox the start-up probe gives up after its
// bound, says why, and the shell fails instead of waiting for ever.
TEST(DbgShell, NoTvServerEndsTheRunWithItsMessage) {
    ShellRoot env;
    std::string out;
    vyrtest::ChildProcess shell;
    ASSERT_TRUE(shell.start({vyrtest::builtProgram("tvdbgshell")}, {}, true, true));
    EXPECT_EQ(1, shell.wait(10000)) << shell.output();
    EXPECT_NE(shell.output().find("no TV server answers on /atv/.tv (no reply within 5000 ms)"),
              std::string::npos)
        << shell.output();
}

TEST(DbgShell, HelpAndWrongArgumentsStartNothing) {
    ShellRoot env;
    std::string out;
    EXPECT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("tvdbgshell"), "--help"}, &out, 10000));
    EXPECT_EQ(0u, out.find("usage: tvdbgshell\n")) << out;
    EXPECT_EQ(2, vyrtest::runToEnd({vyrtest::builtProgram("tvdbgshell"), "extra"}, &out, 10000));
    EXPECT_NE(out.find("too many arguments"), std::string::npos) << out;
    EXPECT_FALSE(env.root.exists("/atv/.tv"));  // the mailbox was never opened
}

}  // namespace
