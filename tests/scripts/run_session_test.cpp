// scripts/run as a person uses it: started in a terminal, the consoles it
// prints talk to the running set, Ctrl-C stops everything and leaves nothing
// behind; a run that was killed is cleaned up by the next one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <json/json.h>

#include "vyrhost/atomic_file.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/tmux_session.h"
#include "vyrtest/wait.h"

namespace {

// Generous: every service of the set may take its whole start-up bound.
constexpr int kRunWaitMs = 240000;

std::string readText(const std::string& path) {
    std::string text;
    vyrhost::readFile(path, &text);
    return text;
}

// The run's output has no change notice: it is read again until the text shows.
bool waitFileHas(const std::string& path, const std::string& needle, int timeoutMs = kRunWaitMs) {
    const long long deadline = vyrtest::nowMs() + timeoutMs;
    do {
        if (readText(path).find(needle) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (vyrtest::nowMs() < deadline);
    return false;
}

size_t countOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

// The rest of the line after `key` in `text`; empty without one.
std::string lineAfter(const std::string& text, const std::string& key) {
    size_t at = text.find(key);
    if (at == std::string::npos) {
        return std::string();
    }
    at += key.size();
    return text.substr(at, text.find('\n', at) - at);
}

// The word after `key` on the line that holds it.
std::string wordAfter(const std::string& text, const std::string& key) {
    size_t at = text.find(key);
    if (at == std::string::npos) {
        return "";
    }
    at += key.size();
    size_t end = text.find_first_of(" ,\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Started {
    pid_t pid;
    std::string startTime;
    std::string name;
};

std::string startTimeOf(pid_t pid) {
    std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(") ");
    if (paren == std::string::npos) {
        return "";
    }
    std::istringstream in(stat.substr(paren + 2));
    std::string field;
    for (int i = 0; i < 20 && in >> field; ++i) {
    }
    return field;  // field 22
}

std::vector<Started> startedIn(const std::string& pidsFile) {
    std::vector<Started> out;
    std::istringstream in(readText(pidsFile));
    Started s;
    while (in >> s.pid >> s.startTime >> s.name) {
        out.push_back(s);
    }
    return out;
}

// Names of the listed processes that still run (the same process, not a
// later one with its pid; a zombie has ended).
std::vector<std::string> stillRunning(const std::vector<Started>& started) {
    std::vector<std::string> out;
    for (const Started& s : started) {
        std::string status = readText("/proc/" + std::to_string(s.pid) + "/status");
        if (startTimeOf(s.pid) == s.startTime && status.find("State:\tZ") == std::string::npos) {
            out.push_back(s.name);
        }
    }
    return out;
}

// Waits (bounded) until the process pid, started at startTime, has ended.
bool waitGone(pid_t pid, const std::string& startTime, int timeoutMs = kRunWaitMs) {
    const long long deadline = vyrtest::nowMs() + timeoutMs;
    while (!stillRunning({{pid, startTime, "run"}}).empty()) {
        if (vyrtest::nowMs() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool mountedBelow(const std::string& dir) {
    return readText("/proc/self/mountinfo").find(" " + dir + "/") != std::string::npos;
}

class RunSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!vyrtest::TmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        m_build = vyrtest::builtProgram("ipccall");
        m_build = m_build.substr(0, m_build.rfind("/bin/"));
        m_run = m_work.dir() + "/run";
        m_env = {"VYR_ROOT=" + m_run + "/root", "VYR_RUNTIME_DIR=" + m_run + "/runtime"};
    }
    // A run that failed half-way may have left its services running.
    void TearDown() override {
        std::vector<Started> all = startedIn(m_run + "/pids");
        all.insert(all.end(), m_left.begin(), m_left.end());
        for (const Started& s : all) {
            if (startTimeOf(s.pid) == s.startTime) {
                ::kill(s.pid, SIGKILL);
            }
        }
    }
    std::string runCommand(const std::string& args = "") const {
        return "VYR_RUN_PREBUILT=" + m_build + " VYR_RUN_DIR=" + m_run + " VYR_RUN_WAIT_MS=30000 " +
               VYR_SOURCE_DIR + "/scripts/run" + args;
    }
    std::vector<std::string> runArgv(const std::string& arg = "") const {
        std::vector<std::string> argv = {"env", "VYR_RUN_PREBUILT=" + m_build, "VYR_RUN_DIR=" + m_run,
                                         "VYR_RUN_WAIT_MS=30000",
                                         std::string(VYR_SOURCE_DIR) + "/scripts/run"};
        if (!arg.empty()) {
            argv.push_back(arg);
        }
        return argv;
    }
    std::string node(const std::string& name) const {
        std::string v = readText(m_run + "/root/sys/class/qvkaraoke/" + name);
        while (!v.empty() && (v.back() == '\n' || v.back() == ' ')) {
            v.pop_back();
        }
        return v;
    }
    // Nothing of the run is left: processes, runtime directory, mounts.
    void expectNothingLeft(const std::vector<Started>& started) {
        EXPECT_FALSE(started.empty());
        EXPECT_EQ(stillRunning(started), std::vector<std::string>());
        struct stat st;
        EXPECT_NE(::stat((m_run + "/runtime").c_str(), &st), 0) << "the runtime directory is left";
        EXPECT_FALSE(mountedBelow(m_run));
    }

    // The run that holds the run folder, from its lock file.
    Started holder() const {
        const pid_t pid = static_cast<pid_t>(std::atol(readText(m_run + "/lock").c_str()));
        return {pid, pid > 0 ? startTimeOf(pid) : "", "run"};
    }
    void expectPlatformAnswers() {
        std::string state;
        EXPECT_EQ(0, vyrtest::runToEnd(
                         {vyrtest::builtProgram("ipccall"), "quorin.platform", R"({"method":"getState"})"},
                         &state, 30000, m_env));
        Json::Value parsed;
        EXPECT_TRUE(Json::Reader().parse(state, parsed) && parsed.isObject()) << state;
    }

    vyrtest::TempDir m_work;
    std::string m_build;
    std::string m_run;
    std::vector<std::string> m_env;
    std::vector<Started> m_left;  // services of a run that was killed
};

TEST_F(RunSession, TheSetAnswersItsConsolesAndCtrlCStopsItCleanly) {
    const std::string out = m_work.dir() + "/out.txt";
    vyrtest::TmuxSession tmux;
    ASSERT_TRUE(tmux.start());
    ASSERT_TRUE(tmux.waitFor("sh>"));
    // tee -i: Ctrl-C reaches the run only, and its stop is still written down.
    ASSERT_TRUE(
        tmux.line(runCommand() + " 2>&1 | tee -i " + out + "; echo \"run exit ${PIPESTATUS[0]}\" >>" + out));
    ASSERT_TRUE(waitFileHas(out, "following logs")) << readText(out);
    std::string text = readText(out);
    for (const char* service :
         {"quorin-platform", "appmgr", "storagehost", "karaoke", "voxservice", "peer-TVBaseService",
          "peer-VyrTvService", "peer-CiService", "vyrdebug", "tvserver"}) {
        EXPECT_NE(text.find("service " + std::string(service) + " answers"), std::string::npos) << service;
    }
    // Printed only once it answers.
    EXPECT_LT(text.find("service karaoke answers"), text.find("karaoke console:"));
    EXPECT_LT(text.find("service vyrdebug answers"), text.find("debug service:"));
    EXPECT_EQ(text.find("not up:"), std::string::npos) << text;
    EXPECT_EQ(readText(m_run + "/logs/vyrdebug.log").rfind("vyrdebug: ", 0), 0u);

    // The karaoke console: both answer true, the nodes hold the system gain
    // and the shipped volume curve's gains at 50 for the stand-in platform's
    // own volume (rootfs/ ships no platform state).
    {
        vyrtest::ChildProcess console;
        ASSERT_TRUE(console.start({vyrtest::builtProgram("karaoketest")}, m_env, true, true));
        console.writeStdin("enable\nsetMicVolume,50\n");
        EXPECT_TRUE(console.waitForOutputWhere([](const std::string& t) {
            return countOf(t, "ret: 1\n") == 2;
        })) << console.output();
        console.closeStdin();
        EXPECT_EQ(0, console.wait());
        EXPECT_EQ("256", node("usb_mic_gain_sys"));
        EXPECT_EQ("30", node("usb_mic_gain_l"));
        EXPECT_EQ("30", node("usb_mic_gain_r"));
    }

    // The debug shell: the start-up probe turns field mode on, a command's
    // table comes from the test TV server, a field's print from vyrdebug.
    {
        ASSERT_EQ(0,
                  vyrtest::runToEnd({vyrtest::builtProgram("debug_client"), "write", "video", "pq", "k", "2"},
                                    nullptr, 30000, m_env));
        vyrtest::ChildProcess shell;
        ASSERT_TRUE(shell.start({vyrtest::builtProgram("tvdbgshell")}, m_env, true, true));
        shell.writeStdin("help\nsystem\ngetver\nquit\nF_video\nS_pq\nquit\nquit\n");
        EXPECT_EQ(0, shell.wait());
        const std::string said = shell.output();
        EXPECT_NE(said.find("\tF_video\t"), std::string::npos) << said;
        EXPECT_NE(said.find("version:"), std::string::npos) << said;
        EXPECT_NE(said.find("V3.0.0-host"), std::string::npos) << said;
        EXPECT_NE(said.find("F_video@TV $"), std::string::npos) << said;
        const std::string console = readText(m_run + "/root/dev/console");
        EXPECT_NE(console.find("\tk0"), std::string::npos) << console;
        EXPECT_NE(console.find("\tk1"), std::string::npos) << console;
    }

    // The renderer, through a control point inside its namespace.
    const bool root = ::geteuid() == 0;
    if (root) {
        const std::string uuid = wordAfter(text, "VyrDMR, UPnP uuid ");
        ASSERT_EQ(32u, uuid.size()) << text;
        pid_t dmr = 0;
        for (const Started& s : startedIn(m_run + "/pids")) {
            if (s.name == "vyrdmr") {
                dmr = s.pid;
            }
        }
        ASSERT_GT(dmr, 0);
        std::string state;
        ASSERT_EQ(0, vyrtest::runToEnd(
                         {vyrtest::builtProgram("ipccall"), "quorin.platform", R"({"method":"getState"})"},
                         &state, 30000, m_env));
        Json::Value parsed;
        ASSERT_TRUE(Json::Reader().parse(state, parsed)) << state;
        // One RenderingControl action; the control point's answer.
        auto control = [&](const std::vector<std::string>& action) {
            std::vector<std::string> argv = {
                "nsenter",           "-t",
                std::to_string(dmr), "-n",
                "/usr/bin/python3",  std::string(VYR_SOURCE_DIR) + "/tests/support/upnp/control_point.py"};
            for (const char* a : {"--iface", "lo", "--uuid", uuid.c_str(), "call", "RenderingControl"}) {
                argv.push_back(a);
            }
            argv.insert(argv.end(), action.begin(), action.end());
            std::string said;
            EXPECT_EQ(0, vyrtest::runToEnd(argv, &said, 60000)) << said;
            return said;
        };
        std::string replies = control({"GetVolume", "InstanceID=0", "Channel=Master"});
        EXPECT_NE(replies.find("out CurrentVolume=" + std::to_string(parsed["volume"].asInt()) + "\n"),
                  std::string::npos)
            << replies << state;
        // The TV application stand-in applies SetVolume to the platform.
        EXPECT_NE(text.find("service tvapp answers"), std::string::npos) << text;
        control({"SetVolume", "InstanceID=0", "Channel=Master", "DesiredVolume=37"});
        EXPECT_TRUE(waitFileHas(m_run + "/logs/tvapp.log", "tvapp: tvappd: volume 37 applied"));
        replies = control({"GetVolume", "InstanceID=0", "Channel=Master"});
        EXPECT_NE(replies.find("out CurrentVolume=37\n"), std::string::npos) << replies;
    } else {
        EXPECT_NE(text.find("VyrDMR skipped"), std::string::npos) << text;
    }

    // A playback started by hand, as the launcher would: it too is stopped.
    vyrtest::ChildProcess player;
    const bool media = ::access(vyrtest::builtProgram("vyrMPlayer").c_str(), X_OK) == 0;
    if (media) {
        EXPECT_NE(text.find("media playback:"), std::string::npos) << text;
        ASSERT_TRUE(player.start({vyrtest::builtProgram("vyrMPlayer")}, m_env));
        ASSERT_TRUE(waitFileHas(m_run + "/logs/appmgr.log", "appmgr: gam: vyrMPlayer -> am: started"))
            << player.output();
    }

    const std::vector<Started> started = startedIn(m_run + "/pids");
    ASSERT_TRUE(tmux.keys({"C-c"}));
    ASSERT_TRUE(waitFileHas(out, "run exit ")) << readText(out);
    text = readText(out);
    EXPECT_NE(text.find("run exit 0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("SIGKILL"), std::string::npos) << text;
    if (root) {
        EXPECT_NE(text.find("VyrDMR: \"stopped\" (through the application manager)"), std::string::npos)
            << text;
        EXPECT_NE(readText(m_run + "/logs/appmgr.log").find("appmgr: gam: VyrDMR -> am: stopped"),
                  std::string::npos);
    }
    if (media) {
        EXPECT_NE(text.find("vyrMPlayer: \"stopped\" (through the application manager)"), std::string::npos)
            << text;
        EXPECT_EQ(0, player.wait());
    }
    expectNothingLeft(started);
}

TEST_F(RunSession, ARunAfterAKilledOneStartsOnAFreshCopy) {
    vyrtest::ChildProcess first;
    ASSERT_TRUE(first.start(runArgv()));
    ASSERT_TRUE(first.waitForOutput("following logs", kRunWaitMs)) << first.output();
    const std::vector<Started> left = startedIn(m_run + "/pids");
    m_left = left;
    std::ofstream(m_run + "/root/stale") << "from the first run\n";
    struct stat st;
    ASSERT_EQ(::stat((m_run + "/root/stale").c_str(), &st), 0);
    first.kill(SIGKILL);
    first.wait();
    ASSERT_FALSE(stillRunning(left).empty());

    std::string said;
    EXPECT_EQ(0, vyrtest::runToEnd(runArgv("--check"), &said, kRunWaitMs)) << said;
    EXPECT_NE(said.find("left by an earlier run"), std::string::npos) << said;
    EXPECT_NE(said.find("every service is up"), std::string::npos) << said;
    EXPECT_NE(::stat((m_run + "/root/stale").c_str(), &st), 0);
    EXPECT_EQ(stillRunning(left), std::vector<std::string>());
    expectNothingLeft(startedIn(m_run + "/pids"));
}

// A second run, while one runs, names the first and leaves it as it is.
TEST_F(RunSession, ASecondRunNamesTheHolderAndLeavesTheFirstUp) {
    vyrtest::ChildProcess first;
    ASSERT_TRUE(first.start(runArgv()));
    ASSERT_TRUE(first.waitForOutput("following logs", kRunWaitMs)) << first.output();
    const std::vector<Started> started = startedIn(m_run + "/pids");
    m_left = started;
    EXPECT_EQ(first.pid(), holder().pid);

    std::string said;
    EXPECT_NE(0, vyrtest::runToEnd(runArgv("--check"), &said, kRunWaitMs));
    EXPECT_NE(said.find("another run (pid " + std::to_string(first.pid()) + ") has " + m_run),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("left by an earlier run"), std::string::npos) << said;
    EXPECT_EQ(stillRunning(started).size(), started.size());
    expectPlatformAnswers();
    EXPECT_EQ(startedIn(m_run + "/pids").size(), started.size());

    first.kill(SIGINT);
    EXPECT_EQ(0, first.wait(kRunWaitMs)) << first.output();
    expectNothingLeft(started);
}

// The printed console lines, pasted into a new terminal that has only PATH
// and HOME, reach the running set.
TEST_F(RunSession, PrintedConsoleLinesWorkInACleanEnvironment) {
    vyrtest::ChildProcess run;
    ASSERT_TRUE(run.start(runArgv()));
    ASSERT_TRUE(run.waitForOutput("following logs", kRunWaitMs)) << run.output();
    m_left = startedIn(m_run + "/pids");
    const std::string text = run.output();
    const std::string env = lineAfter(text, "consoles, in a new terminal: ");
    const std::string state = lineAfter(text, "platform state:   ");
    ASSERT_EQ(0u, env.find("source ")) << text;
    ASSERT_FALSE(state.empty()) << text;
    std::string out;
    EXPECT_EQ(0, vyrtest::runToEnd({"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + m_work.dir(), "bash", "-c",
                                    env + "\n" + state},
                                   &out, 30000))
        << out;
    Json::Value parsed;
    EXPECT_TRUE(Json::Reader().parse(out, parsed) && parsed.isMember("volume")) << out;

    run.kill(SIGINT);
    EXPECT_EQ(0, run.wait(kRunWaitMs)) << run.output();
    expectNothingLeft(m_left);
}

// scripts/run --consoles in a bare terminal: the live run's lines, which
// work there (the renderer's reaches the renderer, the media line plays the
// run's sample with its output in the logs); after the run, none is up.
TEST_F(RunSession, TheConsolesOfTheLiveRunWorkAndNoneAfterIt) {
    vyrtest::ChildProcess run;
    ASSERT_TRUE(run.start(runArgv()));
    ASSERT_TRUE(run.waitForOutput("following logs", kRunWaitMs)) << run.output();
    m_left = startedIn(m_run + "/pids");
    const std::vector<std::string> bare = {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + m_work.dir(),
                                           "VYR_RUN_DIR=" + m_run};
    auto consoles = [&](std::string* text) {
        std::vector<std::string> argv = bare;
        argv.push_back(std::string(VYR_SOURCE_DIR) + "/scripts/run");
        argv.push_back("--consoles");
        return vyrtest::runToEnd(argv, text, 30000);
    };
    std::string text;
    ASSERT_EQ(0, consoles(&text)) << text;
    const std::string env = "source " + lineAfter(text, "in a new terminal first: source ");
    auto runLine = [&](const std::string& line, std::string* out) {
        std::vector<std::string> argv = bare;
        for (const char* a : {"bash", "-c"}) {
            argv.push_back(a);
        }
        argv.push_back(env + "\n" + line);
        return vyrtest::runToEnd(argv, out, 60000);
    };
    std::string out;
    const std::string state = lineAfter(text, "platform state:   ");
    ASSERT_FALSE(state.empty()) << text;
    EXPECT_EQ(0, runLine(state, &out)) << out;
    EXPECT_NE(out.find("\"volume\""), std::string::npos) << out;
    if (::geteuid() == 0) {
        const std::string action = lineAfter(text, "renderer action:  ");
        ASSERT_FALSE(action.empty()) << text;
        EXPECT_EQ(0, runLine(action, &out)) << out;
        EXPECT_NE(out.find("out CurrentVolume="), std::string::npos) << out;
    }
    if (::access(vyrtest::builtProgram("vyrMPlayer").c_str(), X_OK) == 0) {
        const std::string media = lineAfter(text, "media playback:   ");
        ASSERT_NE(media.find("file:///media/sample.ogg"), std::string::npos) << text;
        EXPECT_EQ(0, runLine(media, &out)) << out;
        EXPECT_EQ(out, "");  // nothing in the terminal
        EXPECT_TRUE(waitFileHas(m_run + "/logs/appmgr.log", "gam: vyrMPlayer -> pemoralite: MPPlayingStart"))
            << readText(m_run + "/logs/vyrMPlayer.log");
    }

    run.kill(SIGINT);
    EXPECT_EQ(0, run.wait(kRunWaitMs)) << run.output();
    expectNothingLeft(m_left);
    EXPECT_EQ(1, consoles(&text)) << text;
    EXPECT_NE(text.find("no run is up in " + m_run), std::string::npos) << text;
}

// Its output closed at once (a pager or head that ended): the run goes on,
// writes its own lines to run.log, and Ctrl-C still stops everything.
TEST_F(RunSession, AClosedOutputDoesNotEndTheRunAndCtrlCStillStopsIt) {
    vyrtest::ChildProcess pipeline;
    std::string command;
    for (const std::string& arg : runArgv()) {
        command += arg + " ";
    }
    ASSERT_TRUE(pipeline.start({"bash", "-c", command + "| head -1"}));
    ASSERT_TRUE(waitFileHas(m_run + "/run.log", "following logs")) << pipeline.output();
    m_left = startedIn(m_run + "/pids");
    const Started run = holder();
    ASSERT_GT(run.pid, 0);
    ASSERT_EQ(0, ::kill(run.pid, SIGINT));
    EXPECT_TRUE(waitGone(run.pid, run.startTime));
    pipeline.wait(kRunWaitMs);
    const std::string log = readText(m_run + "/run.log");
    EXPECT_NE(log.find("stopped " + std::to_string(m_left.size()) + " service(s)"), std::string::npos) << log;
    EXPECT_EQ(log.find("SIGKILL"), std::string::npos) << log;
    expectNothingLeft(m_left);
}

// The terminal closed under a run piped into tee: the set stops in order,
// through the application manager first, with no service killed.
TEST_F(RunSession, AClosedTerminalStopsTheSetInOrder) {
    const std::string out = m_work.dir() + "/out.txt";
    vyrtest::TmuxSession tmux;
    ASSERT_TRUE(tmux.start());
    ASSERT_TRUE(tmux.waitFor("sh>"));
    ASSERT_TRUE(tmux.line(runCommand() + " 2>&1 | tee " + out));
    ASSERT_TRUE(waitFileHas(out, "following logs")) << readText(out);
    m_left = startedIn(m_run + "/pids");
    const Started run = holder();
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(tmux.closeWindow());
    ASSERT_TRUE(waitGone(run.pid, run.startTime));
    const std::string log = readText(out) + readText(m_run + "/run.log");
    EXPECT_NE(log.find("stopped " + std::to_string(m_left.size()) + " service(s)"), std::string::npos) << log;
    EXPECT_EQ(log.find("SIGKILL"), std::string::npos) << log;
    if (::geteuid() == 0) {
        EXPECT_NE(readText(m_run + "/logs/vyrdmr.log").find("receive cmd: stop"), std::string::npos);
        EXPECT_NE(log.find("VyrDMR: \"stopped\" (through the application manager)"), std::string::npos)
            << log;
    }
    expectNothingLeft(m_left);
}

}  // namespace
