// The simulated SoC's frame: the call log, programmed results, reset, the
// sysfs files and the boot loader's environment under the root prefix.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vyrsoc/device.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/sysfs.h"
#include "vyrsoc/tvin.h"
#include "vyrsoc/ubootenv.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

class SocSim : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

TEST_F(SocSim, LogKeepsOrderAndArguments) {
    AML_HAL_Tvin_OpenPort(TVIN_PORT_HDMI1);
    AML_HAL_GPIO_SetDir(7, 1);
    AML_HAL_Tvin_ClosePort();
    std::vector<sim::Call> log = sim::calls();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].function, "AML_HAL_Tvin_OpenPort");
    EXPECT_EQ(log[0].args, "0x4001");
    EXPECT_EQ(log[1].args, "7, 1");
    EXPECT_EQ(log[2].function, "AML_HAL_Tvin_ClosePort");
    EXPECT_EQ(sim::callCount("AML_HAL_GPIO_SetDir"), 1u);
}

TEST_F(SocSim, QueuedResultsComeBeforeTheFixedOne) {
    sim::setResult("AML_HAL_WDG_Clear", -5);
    sim::queueResult("AML_HAL_WDG_Clear", 0);
    sim::queueResult("AML_HAL_WDG_Clear", -1);
    EXPECT_EQ(AML_HAL_WDG_Clear(), 0);
    EXPECT_EQ(AML_HAL_WDG_Clear(), -1);
    EXPECT_EQ(AML_HAL_WDG_Clear(), -5);
    EXPECT_EQ(AML_HAL_WDG_Clear(), -5);
    // Only the answered-success feed counts.
    EXPECT_EQ(sim::device().get().watchdogFeeds, 1);
}

TEST_F(SocSim, FailedCallsLeaveOutputsAndStateAlone) {
    sim::tvin().edit([](sim::TvinState& s) { s.signal.status = TVIN_SIG_STATUS_STABLE; });
    sim::queueResult("VDIN_GetSignalInfo", -1);
    tvin_info_t info{};
    info.fps = 77;
    EXPECT_EQ(VDIN_GetSignalInfo(&info), -1);
    EXPECT_EQ(info.fps, 77u);
    EXPECT_EQ(VDIN_GetSignalInfo(&info), 0);
    EXPECT_EQ(info.status, TVIN_SIG_STATUS_STABLE);
    sim::queueResult("AML_HAL_Tvin_OpenPort", -1);
    EXPECT_EQ(AML_HAL_Tvin_OpenPort(TVIN_PORT_HDMI0), -1);
    EXPECT_EQ(sim::tvin().get().openPort, TVIN_PORT_NULL);
}

TEST_F(SocSim, ResetClearsLogResultsAndEveryFamily) {
    sim::setResult("AML_HAL_GPIO_GetDir", -1);
    AML_HAL_GPIO_SetGpioOutput(3, 1);
    AML_HAL_WDG_Enable(1);
    sim::reset();
    EXPECT_TRUE(sim::calls().empty());
    EXPECT_FALSE(sim::hasResult("AML_HAL_GPIO_GetDir"));
    EXPECT_EQ(AML_HAL_GPIO_GetDir(3), 0) << "line state cleared";
    EXPECT_EQ(sim::device().get().watchdogEnabled, 0);
}

TEST_F(SocSim, LogIsSafeFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                AML_HAL_WDG_Clear();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(sim::callCount("AML_HAL_WDG_Clear"), 1600u);
    EXPECT_EQ(sim::device().get().watchdogFeeds, 1600);
}

TEST_F(SocSim, SysfsReadsStayInsideTheBufferAndWritesNeedTheFile) {
    vyrtest::TempRoot root;
    root.write("/sys/class/x/attr", "123456789");
    char buf[8];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(tvReadSysfs("/sys/class/x/attr", buf, 5), 0);
    EXPECT_STREQ(buf, "1234");
    EXPECT_EQ(buf[5], 'Z');
    EXPECT_EQ(tvReadSysfs("/sys/class/x/missing", buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "1234") << "a failed read leaves the buffer";

    EXPECT_EQ(tvWriteSysfs("/sys/class/x/attr", "0"), 0);
    EXPECT_EQ(root.read("/sys/class/x/attr"), "0");
    EXPECT_EQ(tvWriteSysfs("/sys/class/x/new", "1"), -1);
    EXPECT_FALSE(root.exists("/sys/class/x/new"));
    EXPECT_EQ(sim::sysfsWrites("/sys/class/x/attr"), std::vector<std::string>{"0"});
    EXPECT_EQ(sim::sysfsWrites("/sys/class/x/new"), std::vector<std::string>{"1"})
        << "failed writes are logged";
}

TEST_F(SocSim, BootEnvironmentIsRewrittenWhole) {
    vyrtest::TempRoot root;
    root.write("/dev/ubootenv", "ubootenv.var.a=1\nubootenv.var.ab=2\n");
    Ubootenv env;
    ASSERT_NE(env.getValue("ubootenv.var.ab"), nullptr);
    EXPECT_STREQ(env.getValue("ubootenv.var.ab"), "2");
    EXPECT_EQ(env.getValue("ubootenv.var.b"), nullptr);
    EXPECT_EQ(env.updateValue("ubootenv.var.a", "9"), 0);
    EXPECT_EQ(env.updateValue("ubootenv.var.c", "3"), 0);
    EXPECT_EQ(root.read("/dev/ubootenv"), "ubootenv.var.a=9\nubootenv.var.ab=2\nubootenv.var.c=3\n");
    // A line break would forge another variable.
    EXPECT_EQ(env.updateValue("ubootenv.var.a", "1\nubootenv.var.x=evil"), -1);
    EXPECT_EQ(env.getValue("ubootenv.var.x"), nullptr);
    EXPECT_EQ(sim::callCount("Ubootenv::Ubootenv"), 1u);
}

TEST_F(SocSim, BootEnvironmentThatCannotBeReadIsNotRewritten) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to read as another user";
    vyrtest::TempRoot root;
    const std::string kept = "ubootenv.var.a=1\nubootenv.var.b=2\n";
    root.write("/dev/ubootenv", kept);
    // Readable by nobody but root, in a folder anyone may write: an update
    // made as another user fails to read yet could replace the file.
    ASSERT_EQ(chmod(root.dir().c_str(), 0755), 0);
    ASSERT_EQ(chmod(root.path("/dev").c_str(), 0777), 0);
    ASSERT_EQ(chmod(root.path("/dev/ubootenv").c_str(), 0600), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
        Ubootenv env;
        _exit(env.updateValue("ubootenv.var.c", "3") == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed read answered as an update";
    EXPECT_EQ(root.read("/dev/ubootenv"), kept);
    // A missing environment still starts empty.
    ASSERT_EQ(unlink(root.path("/dev/ubootenv").c_str()), 0);
    Ubootenv env;
    EXPECT_EQ(env.updateValue("ubootenv.var.c", "3"), 0);
    EXPECT_EQ(root.read("/dev/ubootenv"), "ubootenv.var.c=3\n");
}

TEST_F(SocSim, I2cDevicesKeepTheirRegisters) {
    sim::device().edit([](sim::DeviceState& s) { s.i2cDevices.insert({1, 0x50}); });
    unsigned char reg[2] = {0x12, 0x34};
    unsigned char data[3] = {1, 2, 3};
    EXPECT_EQ(AML_HAL_I2C_Write(1, 0x50, reg, 2, data, 3), 0);
    unsigned char back[3] = {};
    EXPECT_EQ(AML_HAL_I2C_Read(1, 0x50, reg, 2, back, 3), 0);
    EXPECT_EQ(std::vector<unsigned char>(back, back + 3), std::vector<unsigned char>(data, data + 3));
    EXPECT_EQ(AML_HAL_I2C_Read(1, 0x51, reg, 2, back, 3), -1) << "no device answers there";
    EXPECT_EQ(sim::callsTo("AML_HAL_I2C_Write")[0].args, "1, 0x50, 12 34, 2, 3, 01 02 03");
}
