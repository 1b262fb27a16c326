#include <gtest/gtest.h>

#include "vyrhost/program_runner.h"

TEST(ProgramRunner, RunsByArgvWithoutShell) {
    std::string out;
    vyrhost::RunOptions o;
    o.output = &out;
    // A shell would expand this; an argv run passes it through untouched.
    EXPECT_EQ(vyrhost::runProgram({"echo", "$(id); rm -rf /"}, o), 0);
    EXPECT_EQ(out, "$(id); rm -rf /\n");
}

TEST(ProgramRunner, ExitStatusEnvTimeoutAndMissingProgram) {
    EXPECT_EQ(vyrhost::runProgram({"sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(vyrhost::runProgram({"/nonexistent/tool"}), -1);
    EXPECT_EQ(vyrhost::runProgram({}), -1);

    std::string out;
    vyrhost::RunOptions o;
    o.output = &out;
    o.extraEnv = {"XDG_RUNTIME_DIR=/run"};
    EXPECT_EQ(vyrhost::runProgram({"sh", "-c", "printf %s \"$XDG_RUNTIME_DIR\""}, o), 0);
    EXPECT_EQ(out, "/run");

    std::string onlyOut;
    vyrhost::RunOptions so;
    so.output = &onlyOut;
    so.captureStderr = false;
    EXPECT_EQ(vyrhost::runProgram({"sh", "-c", "echo out; echo err >&2"}, so), 0);
    EXPECT_EQ(onlyOut, "out\n");

    vyrhost::RunOptions t;
    t.timeoutMs = 100;
    EXPECT_EQ(vyrhost::runProgram({"sleep", "30"}, t), 128 + 9);
}

TEST(ProgramRunner, HookRecordsInsteadOfRunning) {
    std::vector<std::vector<std::string>> calls;
    vyrhost::setRunHook([&](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        calls.push_back(argv);
        return 7;
    });
    EXPECT_EQ(vyrhost::runProgram({"tinymix", "set", "ctl", "1"}), 7);
    vyrhost::setRunHook(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], "tinymix");
    EXPECT_EQ(vyrhost::runProgram({"true"}), 0);
}
