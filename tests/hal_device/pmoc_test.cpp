// The power controller on a fixture board: the wake-up reason after a cold
// start and after suspend to RAM, the remote's key tables, standby, the
// wake-up timer, the upgrade reboot and CEC wake-up. Program runs are
// recorded, never run; the kernel attributes are files of the fixture root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "VyrHalPmoc.h"
#include "board_fixture.h"
#include "vyrsoc/panel.h"
#include "vyrsoc/sim.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

namespace {

constexpr U32 kHotKeyAddress = 640;
constexpr U32 kIrCodeSetAddress = 48;
constexpr U32 kStrFlagAddress = 35538;
const char kProtocol[] = "/sys/class/remote/amremote/protocol";
const char kPowerState[] = "/sys/power/state";
const char kTimeOut[] = "/sys/devices/platform/aml_pm/time_out";
const char kResumeMode[] = "/sys/class/cec/resume_mode";

class Pmoc : public boardtest::Board {
protected:
    void SetUp() override {
        Board::SetUp();
        root().write(kProtocol, "");
        root().write(kPowerState, "");
        root().write(kTimeOut, "");
        ASSERT_EQ(pmoc->deInit(), 0);
    }

    // What reached the remote receiver: tool runs and protocol writes, in order.
    std::vector<std::string> remoteSteps() {
        std::vector<std::string> steps;
        for (const std::string& line : boardtest::log({"run", "tvWriteSysfs"})) {
            if (line.find("remotecfg") != std::string::npos || line.find("keypadcfg") != std::string::npos ||
                line.find(kProtocol) != std::string::npos) {
                steps.push_back(line);
            }
        }
        return steps;
    }
    std::string load(const std::string& set) {
        std::string file = root().path("/factory/ir/remote-" + set);
        return "run(remotecfg -c " + file + ".cfg -t " + file + ".tab)";
    }

    VyrHalPmoc* pmoc = VyrHalPmoc::instance();
};

const std::string kSetProtocol = std::string("tvWriteSysfs(") + kProtocol + ", 0xff06\n)";

}  // namespace

TEST_F(Pmoc, ColdStartReasonComesFromTheBootLoadersWord) {
    struct Case {
        const char* word;
        VYR_MW_WAKEUP_MODE_E mode;
        U32 key;
        S32 result;
    } cases[] = {
        {"time_out_bg", VYR_MW_PMOC_WKUP_TIMEOUT_BG, 0, 0},
        {"time_out", VYR_MW_PMOC_WKUP_TIMEOUT, 0, 0},
        {"ir", VYR_MW_PMOC_WKUP_IR, 12, 0},
        {"ir_power_key", VYR_MW_PMOC_WKUP_IR, 12, 0},
        {"cec", VYR_MW_PMOC_WKUP_CEC, 0, 0},
        {"adc_key", VYR_MW_PMOC_WKUP_LSADC, 0, 0},
        {"time", VYR_MW_PMOC_WKUP_NORMAL, 0, 0},
        {"power", VYR_MW_PMOC_WKUP_NORMAL, 0, 0},
        {nullptr, VYR_MW_PMOC_WKUP_NORMAL, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word ? c.word : "(no word)");
        setEnv(c.word ? std::string("ubootenv.var.wakeupmode=") + c.word + "\n" : std::string());
        ASSERT_EQ(pmoc->deInit(), 0);
        VYR_MW_WAKEUP_MODE_E mode = VYR_MW_PMOC_WKUP_BUTT;
        U32 key = 99;
        EXPECT_EQ(pmoc->getWakeupMode(&mode, &key), c.result);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(env("ubootenv.var.lcd_init_level"), "0");
        EXPECT_EQ(env("ubootenv.var.ispanelon"), "1");
    }
    EXPECT_TRUE(remoteSteps().empty()) << "a cold start loads no tables here";
}

TEST_F(Pmoc, TheFirstReasonHoldsUntilTheNextStandby) {
    setEnv("ubootenv.var.wakeupmode=time_out\n");
    VYR_MW_WAKEUP_MODE_E mode = VYR_MW_PMOC_WKUP_BUTT;
    U32 key = 0;
    EXPECT_EQ(pmoc->getWakeupMode(&mode, &key), 0);
    EXPECT_EQ(mode, VYR_MW_PMOC_WKUP_TIMEOUT);

    setEnv("ubootenv.var.wakeupmode=ir\n");
    EXPECT_EQ(pmoc->getWakeupMode(&mode, &key), 0);
    EXPECT_EQ(mode, VYR_MW_PMOC_WKUP_TIMEOUT) << "latched";
    EXPECT_EQ(Powermode, PMOC_WKUP_TIMEOUT);

    EXPECT_EQ(pmoc->strSuspend(), 0);
    EXPECT_EQ(Powermode, PMOC_WKUP_BUTT);
    EXPECT_EQ(pmoc->getWakeupMode(&mode, &key), 0);
    EXPECT_EQ(mode, VYR_MW_PMOC_WKUP_IR);
    EXPECT_EQ(key, 12u);
    EXPECT_EQ(pmoc->getWakeupMode(nullptr, &key), -1);
}

TEST_F(Pmoc, ResumeFromSuspendToRamAsksTheKernelAndReloadsTheTables) {
    setByte(kStrFlagAddress, 1);
    setByte(kIrCodeSetAddress, 1);
    root().write("/factory/keypad/kp.tab", "keys");
    struct Case {
        const char* resume;  // null: the attribute is missing
        const char* panelOn;
        VYR_MW_WAKEUP_MODE_E mode;
        U32 key;
    } cases[] = {
        {"0x3", "0", VYR_MW_PMOC_WKUP_TIMEOUT_BG, 0},  {"0x3\n", "1", VYR_MW_PMOC_WKUP_TIMEOUT, 0},
        {"0x3", nullptr, VYR_MW_PMOC_WKUP_TIMEOUT, 0}, {"0x3", "x", VYR_MW_PMOC_WKUP_NORMAL, 0},
        {"0x2", "1", VYR_MW_PMOC_WKUP_IR, 12},         {"0x4", "1", VYR_MW_PMOC_WKUP_BLUETOOTH, 0},
        {"0x5", "1", VYR_MW_PMOC_WKUP_WIFI, 0},        {"0x6", "1", VYR_MW_PMOC_WKUP_LSADC, 0},
        {"0x8", "1", VYR_MW_PMOC_WKUP_CEC, 0},         {"0xa", "1", VYR_MW_PMOC_WKUP_ETH, 0},
        {"0x9", "1", VYR_MW_PMOC_WKUP_NORMAL, 0},      {nullptr, "1", VYR_MW_PMOC_WKUP_NORMAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resume ? c.resume : "(none)") + " panel " + (c.panelOn ? c.panelOn : "-"));
        if (c.resume) {
            root().write(kResumeMode, c.resume);
        } else {
            unlink(root().path(kResumeMode).c_str());
        }
        setEnv(c.panelOn ? std::string("ubootenv.var.ispanelon=") + c.panelOn + "\n" : std::string());
        ASSERT_EQ(pmoc->deInit(), 0);
        sim::clearCalls();
        VYR_MW_WAKEUP_MODE_E mode = VYR_MW_PMOC_WKUP_BUTT;
        U32 key = 99;
        EXPECT_EQ(pmoc->getWakeupMode(&mode, &key), 0);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(remoteSteps(), std::vector<std::string>{load("nec")}) << "tables again, the keypad not";
        EXPECT_EQ(env("ubootenv.var.ispanelon"), "1");
        EXPECT_EQ(env("ubootenv.var.lcd_init_level"), "0");
    }
}

TEST_F(Pmoc, InitLoadsTheTablesTheBoardChooses) {
    struct Case {
        const char* what;
        U8 hotKey;
        U8 codeSet;
        std::vector<const char*> userFiles;
        std::vector<std::string> steps;
    } cases[] = {
        {"hot keys with NEC", 1, 1, {}, {load("nec"), load("fac"), kSetProtocol}},
        {"hot keys with the other set", 1, 0, {}, {load("tsb"), load("fac"), kSetProtocol}},
        {"NEC alone", 0, 1, {}, {load("nec")}},
        {"only user4", 0, 1, {"user4"}, {load("nec"), load("user4"), kSetProtocol}},
        {"user and user2", 0, 7, {"user", "user2"}, {load("tsb"), load("user"), load("user2"), kSetProtocol}},
        {"user3 and user4",
         0,
         1,
         {"user3", "user4"},
         {load("nec"), load("user3"), load("user4"), kSetProtocol}},
        {"user with hot keys",
         1,
         1,
         {"user"},
         {load("nec"), load("fac"), kSetProtocol, load("user"), kSetProtocol}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vyrtest::removeTree(root().path("/factory"));
        setByte(kHotKeyAddress, c.hotKey);
        setByte(kIrCodeSetAddress, c.codeSet);
        for (const char* set : c.userFiles) {
            root().write(std::string("/factory/ir/remote-") + set + ".cfg", "cfg");
        }
        sim::clearCalls();
        Powermode = PMOC_WKUP_CEC;
        EXPECT_EQ(pmoc->init(), 0);
        EXPECT_EQ(Powermode, PMOC_WKUP_BUTT);
        EXPECT_EQ(remoteSteps(), c.steps);
    }
    EXPECT_EQ(root().read(kProtocol), "0xff06\n");

    vyrtest::removeTree(root().path("/factory"));
    root().write("/factory/keypad/kp.tab", "keys");
    setByte(kHotKeyAddress, 0);
    sim::clearCalls();
    EXPECT_EQ(pmoc->init(), 0);
    EXPECT_EQ(remoteSteps(),
              (std::vector<std::string>{
                  load("nec"), "run(keypadcfg -t " + root().path("/factory/keypad/kp.tab") + " -d)"}));
}

TEST_F(Pmoc, SuspendToRamDarkensThePanelThenSleeps) {
    Powermode = PMOC_WKUP_IR;
    EXPECT_EQ(pmoc->strSuspend(), 0);
    EXPECT_EQ(Powermode, PMOC_WKUP_BUTT);
    EXPECT_EQ(boardtest::log({"AML_HAL_PANEL_SetSilenceOutput", "tvWriteSysfs", "run"}),
              (std::vector<std::string>{"AML_HAL_PANEL_SetSilenceOutput(1)",
                                        std::string("tvWriteSysfs(") + kProtocol + ", 0x3\n)",
                                        std::string("tvWriteSysfs(") + kPowerState + ", mem)"}));
    EXPECT_EQ(root().read(kProtocol), "0x3\n");
    EXPECT_EQ(root().read(kPowerState), "mem");
    EXPECT_TRUE(runs().empty());
}

TEST_F(Pmoc, PowerOffAndTheUpgradeRebootRunTheirPrograms) {
    Powermode = PMOC_WKUP_IR;
    EXPECT_EQ(pmoc->kernelSuspend(), 0);
    EXPECT_EQ(Powermode, PMOC_WKUP_BUTT);
    EXPECT_EQ(runs(), std::vector<std::vector<std::string>>{{"poweroff"}});

    sim::clearCalls();
    EXPECT_EQ(pmoc->upgradeSystem(3), 0);
    EXPECT_EQ(env("ubootenv.var.menu_upgrade_flag"), "true");
    EXPECT_EQ(boardtest::log({"Ubootenv::updateValue", "run"}),
              (std::vector<std::string>{"Ubootenv::updateValue(ubootenv.var.menu_upgrade_flag, true)",
                                        "run(reboot)"}));
}

TEST_F(Pmoc, TimerWakeupChoosesThePanelAtTheNextStart) {
    setByte(kStrFlagAddress, 1);
    EXPECT_EQ(pmoc->setTimerWakeupParam(600, VYR_MW_PMOC_TIMER_WKUP_PVR, 0), 0);
    EXPECT_EQ(boardtest::log({"AML_HAL_PANEL_SetSilenceOutput"}),
              std::vector<std::string>{"AML_HAL_PANEL_SetSilenceOutput(1)"});
    EXPECT_EQ(env("ubootenv.var.ispanelon"), "0");
    EXPECT_EQ(root().read(kTimeOut), "600");

    setByte(kStrFlagAddress, 0);
    sim::clearCalls();
    EXPECT_EQ(pmoc->setTimerWakeupParam(30, VYR_MW_PMOC_TIMER_WKUP_WATCH_TV, 0), 0);
    EXPECT_TRUE(boardtest::log({"AML_HAL_PANEL_SetSilenceOutput"}).empty()) << "not an STR board";
    EXPECT_EQ(env("ubootenv.var.ispanelon"), "0");
    EXPECT_EQ(pmoc->setTimerWakeupParam(45, VYR_MW_PMOC_TIMER_WKUP_WATCH_TV, 1), 0);
    EXPECT_EQ(env("ubootenv.var.ispanelon"), "1");
    EXPECT_EQ(root().read(kTimeOut), "45");
    EXPECT_EQ(pmoc->setTimerWakeupParam(7200), 0);
    EXPECT_EQ(root().read(kTimeOut), "7200");
}

TEST_F(Pmoc, CecWakeupReachesTheCecDeviceLayer) {
    EXPECT_EQ(pmoc->setCECWakeupEnable(VYR_TRUE), 0);
    EXPECT_EQ(pmoc->setCECWakeupEnable(VYR_FALSE), 0);
    EXPECT_EQ(boardtest::log({"setOption"}),
              (std::vector<std::string>{"setOption(1, 1)", "setOption(1, 0)"}));
    sim::setResult("setOption", -3);
    EXPECT_EQ(pmoc->setCECWakeupEnable(VYR_TRUE), -1);

    VYR_MW_STR_POWER_STATE_E state = VYR_MW_STR_POWER_STATE_SUSPEND;
    EXPECT_EQ(pmoc->getSTRPowerState(&state), 0);
    EXPECT_EQ(state, VYR_MW_STR_POWER_STATE_BUTT);
    VYR_BOOL inStr = VYR_TRUE;
    VYR_BOOL force = VYR_TRUE;
    EXPECT_EQ(pmoc->isInStr(&inStr, &force), 0);
    EXPECT_EQ(inStr + force, 0);
}
