// The shell in a real terminal under tmux: completion, history, a command and
// its table, and the terminal restored after Ctrl-C and end of input.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "vyrtest/tmux_session.h"

namespace {

using dbgtest::ShellRoot;
using vyrtest::TmuxSession;

// The pane's terminal settings as stty shows them, once the shell has gone.
bool terminalRestored(TmuxSession& tmux) {
    // The marker's two halves meet only in the output, not on the typed line.
    tmux.line("stty -a | grep -o -e ' -\\?icanon' -e ' -\\?echo ' | tr -d '\\n'; echo ' <stty' 'done>'");
    std::string screen;
    if (!tmux.waitFor(" <stty done>", &screen)) {
        return false;
    }
    return screen.find(" icanon echo  <stty done>") != std::string::npos;
}

class DbgShellTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(env.startTvServer());
        ASSERT_TRUE(tmux.start());
        ASSERT_TRUE(tmux.waitFor("sh>"));
        ASSERT_TRUE(tmux.line(vyrtest::builtProgram("tvdbgshell")));
        ASSERT_TRUE(tmux.waitFor("TV $"));
    }
    ShellRoot env;
    TmuxSession tmux;
};

TEST_F(DbgShellTerminal, CompletionHistoryAndTableThenCtrlC) {
    std::string screen;
    tmux.keys({"p", "i", "c", "Tab"});
    ASSERT_TRUE(tmux.waitFor("TV $picture", &screen)) << screen;
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("picture@TV $", &screen)) << screen;
    tmux.keys({"g", "e", "t", "Tab"});  // two candidates are listed
    ASSERT_TRUE(tmux.waitFor("$get\ngetbad  getpq", &screen)) << screen;
    tmux.keys({"p", "Tab", " ", "x", "C-h", "5", "Enter"});
    ASSERT_TRUE(tmux.waitFor("min:3", &screen)) << screen;
    EXPECT_NE(screen.find("picture@TV $getpq 5"), std::string::npos) << screen;
    EXPECT_NE(screen.find("==========================="), std::string::npos) << screen;
    tmux.keys({"b", "o", "g", "u", "s", "Enter"});
    ASSERT_TRUE(tmux.waitFor("Error:Illegal Command.", &screen)) << screen;
    tmux.keys({"Up", "Up", "Enter"});  // back to "getpq 5"
    ASSERT_TRUE(tmux.waitFor("Error:Illegal Command.\npicture@TV $getpq 5\n=====", &screen)) << screen;
    ASSERT_TRUE(tmux.waitFor("=\npicture@TV $\n", &screen)) << screen;
    // The start-up probe came first, then the two runs of the command.
    EXPECT_EQ(env.tvserver.output(),
              "ready\nREQ 804a 4a800000\nREQ 10 1000000005000000\nREQ 10 1000000005000000\n");
    // Ctrl-L and other control keys never reach the line.
    tmux.keys({"C-l", "q", "C-a", "u", "i", "t", "Enter"});
    ASSERT_TRUE(tmux.waitFor("picture@TV $quit\nTV $", &screen)) << screen;
    tmux.keys({"C-c"});
    ASSERT_TRUE(tmux.waitFor("tvdbgshell: interrupted", &screen)) << screen;
    tmux.line("echo \"status=$?\"");
    EXPECT_TRUE(tmux.waitFor("status=130", &screen)) << screen;
    EXPECT_TRUE(terminalRestored(tmux)) << tmux.screen();
}

TEST_F(DbgShellTerminal, SuspendRestoresTerminalAndResumeGoesOn) {
    tmux.keys({"C-z"});
    std::string screen;
    ASSERT_TRUE(tmux.waitFor("Stopped", &screen)) << screen;
    EXPECT_TRUE(terminalRestored(tmux)) << tmux.screen();
    tmux.line("fg");
    tmux.keys({"p", "i", "c", "Tab", "Enter"});  // raw mode again: Tab completes
    ASSERT_TRUE(tmux.waitFor("picture@TV $", &screen)) << screen;
}

TEST_F(DbgShellTerminal, EndOfInputLeavesTheTerminalRestored) {
    tmux.keys({"C-d"});
    EXPECT_TRUE(terminalRestored(tmux)) << tmux.screen();
}

}  // namespace
