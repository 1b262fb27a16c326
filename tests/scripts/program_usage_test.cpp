// Every installed program and benchmark of the build, run as a new user first tries
// it: --help prints its usage and ends at once, an option it does not know
// prints the usage and fails; neither starts anything nor leaves a child.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "vyrhost/atomic_file.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

std::vector<std::string> programs() {
    std::string text;
    vyrhost::readFile(VYR_PROGRAM_LIST, &text);
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Descendants the program left behind are re-parented to this test (a
// subreaper): their names, each killed and reaped.
std::vector<std::string> reapLeftChildren() {
    std::vector<std::string> left;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return left;
    }
    while (dirent* e = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0 || vyrtest::procStatus(pid, "PPid") != ::getpid()) {
            continue;
        }
        std::string comm;
        vyrhost::readFile("/proc/" + std::to_string(pid) + "/comm", &comm);
        left.push_back(comm);
        ::kill(pid, SIGKILL);
    }
    ::closedir(proc);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return left;
}

class ProgramUsage : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    // Whatever a program might start on would find an empty root and no peers.
    std::vector<std::string> env() {
        m_root.mkdir("/runtime");
        ::chmod(m_root.path("/runtime").c_str(), 0700);
        return {"VYR_ROOT=" + m_root.dir(), "VYR_RUNTIME_DIR=" + m_root.path("/runtime")};
    }
    vyrtest::TempRoot m_root;
};

TEST_P(ProgramUsage, HelpPrintsUsageAndEndsAtOnce) {
    std::string out;
    EXPECT_EQ(0, vyrtest::runToEnd({GetParam(), "--help"}, &out, 2000, env())) << out;
    EXPECT_NE(lower(out).find("usage"), std::string::npos) << out;
    EXPECT_EQ(reapLeftChildren(), std::vector<std::string>());
}

TEST_P(ProgramUsage, AnUnknownOptionPrintsUsageAndFails) {
    std::string out;
    const int rc = vyrtest::runToEnd({GetParam(), "--no-such-option"}, &out, 2000, env());
    EXPECT_GT(rc, 0) << out;                    // -1: the time-out
    EXPECT_FALSE(rc > 128 && rc < 160) << out;  // an exit status, not a signal
    EXPECT_NE(lower(out).find("usage"), std::string::npos) << out;
    EXPECT_EQ(reapLeftChildren(), std::vector<std::string>());
}

// A console started where no service runs (a new terminal without the run's
// env file) says so, names the file to source, and fails: none of them
// prints an answer the service never gave.
TEST(ConsoleWithoutService, SaysWhatToSetAndFails) {
    vyrtest::TempRoot root;
    root.mkdir("/runtime");
    ::chmod(root.path("/runtime").c_str(), 0700);
    const std::vector<std::string> env = {"VYR_ROOT=" + root.dir(),
                                          "VYR_RUNTIME_DIR=" + root.path("/runtime")};
    struct Case {
        const char* program;
        const char* says;
        const char* input;
    };
    const Case cases[] = {
        {"tvdbgshell", "tvdbgshell: cannot reach the TV server's command catalogue", "q\n"},
        {"karaoketest", "karaoketest: cannot reach the karaoke service zemios.karaoke", "getMicVolume\n"},
        {"storagedemo", "storagedemo: cannot reach the storage service VyrStorageService", "5\nq\n"},
    };
    for (const Case& c : cases) {
        vyrtest::ChildProcess console;
        ASSERT_TRUE(console.start({vyrtest::builtProgram(c.program)}, env, true, true));
        console.writeStdin(c.input);
        console.closeStdin();
        const int rc = console.wait(20000);
        const std::string& out = console.output();
        EXPECT_GT(rc, 0) << c.program << ": " << out;
        EXPECT_LT(rc, 128) << c.program << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find("source build/run/env"), std::string::npos) << out;
        EXPECT_EQ(out.find("volume: -1"), std::string::npos) << out;
    }
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Built, ProgramUsage, ::testing::ValuesIn(programs()), nameOf);

}  // namespace
