// The bluez-alsa role: the process-list query, switching with the control
// script, the source check with its sleep, and the controller entry listing.
#include "a2dp_fixture.h"
#include "vyrhost/program_runner.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

namespace a2dptest {
namespace {

using quorin::bluetooth::A2DP::DeviceType;

const std::string kSourceOnly = "/usr/bin/bluealsa -S -p a2dp-source";
const std::string kSinkOnly = "/usr/bin/bluealsa -S -p a2dp-sink";
const std::string kBoth = "/usr/bin/bluealsa -S -p a2dp-sink -p a2dp-source";

TEST_F(A2dpTest, DeviceTypeFromTheBluealsaLines) {
    struct Case {
        std::vector<std::string> lines;
        DeviceType expected;
    } cases[] = {
        {{kSourceOnly}, quorin::bluetooth::A2DP::DEVICE_TYPE_SOURCE},
        {{kSinkOnly}, quorin::bluetooth::A2DP::DEVICE_TYPE_SINK},
        {{kBoth}, quorin::bluetooth::A2DP::DEVICE_TYPE_SINK_SOURCE},
        // Words on lines without "bluealsa" (init's line above) do not count.
        {{}, quorin::bluetooth::A2DP::DEVICE_TYPE_NONE},
        {{"/usr/bin/bluealsa-aplay 00:00:00:00:00:00"}, quorin::bluetooth::A2DP::DEVICE_TYPE_NONE},
    };
    control();
    for (const Case& c : cases) {
        harness().answer("ps -ef", 0, processList(c.lines));
        harness().runs.clear();
        DeviceType type = quorin::bluetooth::A2DP::DEVICE_TYPE_SINK_SOURCE;
        if (c.expected == type) type = quorin::bluetooth::A2DP::DEVICE_TYPE_NONE;
        EXPECT_TRUE(control().getDeviceType(type));
        EXPECT_EQ(type, c.expected) << (c.lines.empty() ? "" : c.lines[0]);
        std::vector<CommandRun> runs = harness().runs.values();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].command, "ps -ef");
        EXPECT_TRUE(runs[0].readsOutput);
        EXPECT_FALSE(runs[0].capturesStderr);
    }
}

TEST_F(A2dpTest, FailedQueryLeavesTheTypeAlone) {
    harness().answer("ps -ef", 1, processList({kSourceOnly}));
    DeviceType type = quorin::bluetooth::A2DP::DEVICE_TYPE_SINK;
    EXPECT_FALSE(control().getDeviceType(type));
    EXPECT_EQ(type, quorin::bluetooth::A2DP::DEVICE_TYPE_SINK);
}

TEST_F(A2dpTest, RoleSwitchRunsTheScript) {
    struct Case {
        std::string running;
        int requested;
        int stopStatus;
        int startStatus;
        bool result;
        std::vector<std::string> commands;
        std::string log;
    } cases[] = {
        {kSourceOnly, 2, 0, 0, true, {"ps -ef"}, "set type 2, 2"},
        {kSourceOnly,
         1,
         0,
         0,
         true,
         {"ps -ef", "bluez-alsa.sh stop disable", "bluez-alsa.sh start sink"},
         ""},
        {kSinkOnly, 0, 0, 0, true, {"ps -ef", "bluez-alsa.sh stop disable"}, ""},
        {"", 2, 0, 0, true, {"ps -ef", "bluez-alsa.sh start source"}, ""},
        {kSinkOnly, 3, 0, 0, true, {"ps -ef", "bluez-alsa.sh stop disable", "bluez-alsa.sh start"}, ""},
        {kSourceOnly,
         1,
         1,
         0,
         false,
         {"ps -ef", "bluez-alsa.sh stop disable"},
         "]stop bluez-alsa.sh failed\n"},
        {"", 1, 0, 1, false, {"ps -ef", "bluez-alsa.sh start sink"}, "]start bluez-alsa.sh sink failed\n"},
        {"", 2, 0, 1, false, {"ps -ef", "bluez-alsa.sh start source"}, "]start bluez-alsa.sh sourcefailed\n"},
        {"",
         3,
         0,
         1,
         false,
         {"ps -ef", "bluez-alsa.sh start"},
         "]start bluez-alsa.sh sink & source failed\n"},
    };
    control();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running + " -> " + std::to_string(c.requested));
        harness().answer("ps -ef", 0,
                         processList(c.running.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.running}));
        harness().answer("bluez-alsa.sh stop disable", c.stopStatus);
        for (const char* start :
             {"bluez-alsa.sh start sink", "bluez-alsa.sh start source", "bluez-alsa.sh start"})
            harness().answer(start, c.startStatus);
        harness().runs.clear();
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(control().setDeviceType(static_cast<DeviceType>(c.requested)), c.result);
        std::string text = err.finish();
        EXPECT_EQ(commands(), c.commands);
        if (!c.log.empty()) {
            EXPECT_NE(text.find(c.log), std::string::npos) << text;
        }
    }
    // The daemon started by the script keeps its own output: start lines are not read.
    for (const CommandRun& r : harness().runs.values())
        if (r.command.rfind("bluez-alsa.sh start", 0) == 0) {
            EXPECT_FALSE(r.readsOutput);
        }
}

TEST_F(A2dpTest, CheckDeviceTypeSwitchesToSourceAndSleeps) {
    harness().answer("ps -ef", 0, processList({kSinkOnly}));
    harness().answer("bluez-alsa.sh stop disable", 0);
    harness().answer("bluez-alsa.sh start source", 0);
    control();
    harness().runs.clear();
    vyrtest::CaptureFd err(2);
    EXPECT_TRUE(control().checkDeviceType());
    std::string text = err.finish();
    EXPECT_EQ(commands(), (std::vector<std::string>{"ps -ef", "ps -ef", "bluez-alsa.sh stop disable",
                                                    "bluez-alsa.sh start source"}));
    EXPECT_EQ(harness().sleepsUs.values(), std::vector<uint64_t>{2000000u});
    EXPECT_NE(text.find("[BTMGR][Error][checkDeviceType:"), std::string::npos) << text;
    EXPECT_NE(text.find("] CurType isn't A2DP source !\n"), std::string::npos) << text;

    // Already the source: nothing run, no sleep.
    harness().answer("ps -ef", 0, processList({kSourceOnly}));
    harness().runs.clear();
    EXPECT_TRUE(control().checkDeviceType());
    EXPECT_EQ(commands(), std::vector<std::string>{"ps -ef"});
    EXPECT_EQ(harness().sleepsUs.size(), 1u);
}

TEST_F(A2dpTest, Hci0ListingOnAFixtureTree) {
    control();
    vyrhost::setRunHook(nullptr);  // the real ls on the fixture tree
    vyrtest::TempRoot root;
    struct Case {
        std::vector<std::string> files;  // device paths to create ("/" at the end: a folder)
        bool result;
        std::string log;
    } cases[] = {
        {{}, false, "] can't access /var/run/bluealsa !\n"},
        {{"/var/run/bluealsa/"}, false, "] can't access /var/run/bluealsa/hci0 !\n"},
        {{"/var/run/bluealsa/hci0/", "/var/run/bluealsa/hci0/a2dp-source"},
         true,
         "]change hci0 as quorin !\n"},
        {{"/var/run/bluealsa/hci0/quorin.ctl"}, false, ""},
    };
    for (const Case& c : cases) {
        for (const std::string& f : c.files) {
            if (f.back() == '/') {
                root.mkdir(f);
            } else {
                root.write(f, "");
            }
        }
        SCOPED_TRACE(c.files.empty() ? "no folder" : c.files.back());
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(control().checkHci0Attribute(), c.result);
        std::string text = err.finish();
        if (!c.log.empty()) {
            EXPECT_NE(text.find(c.log), std::string::npos) << text;
        }
        if (!c.result) {
            EXPECT_EQ(text.find("change hci0"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace a2dptest
