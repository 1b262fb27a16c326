// The device controller on a fixture board: the watchdog's feeding thread
// (paced through the wait seam, fed into the simulated SoC's watchdog), the
// headphone jack, the serial mode, ids, versions and the chip temperature.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VyrHalDevCtrl.h"
#include "amlapi_device.h"
#include "board_fixture.h"
#include "devctrl_state.h"
#include "vyr_hal_audioctrl.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/device.h"
#include "vyrsoc/sim.h"
#include "vyrtest/wait.h"

namespace sim = vyrsoc::sim;
using boardtest::Board;

namespace {

constexpr U32 kMuteAmpAddress = 37392;
constexpr U32 kUartModeAddress = 641;

int feeds() {
    return sim::device().get().watchdogFeeds;
}

// Holds the feeding thread in its 5 ms steps: a step passes only when the
// test allows it, or once the thread has been told to stop (the stop flag
// gives no notice, so a held step looks at it every millisecond; no result
// depends on that pace).
class Pacer {
public:
    void hook(uint64_t) {
        std::unique_lock<std::mutex> lock(mLock);
        ++mWaiting;
        mCond.notify_all();
        while (mAllowed == 0 && wdt_enable) {
            mCond.wait_for(lock, std::chrono::milliseconds(1));
        }
        --mWaiting;
        if (mAllowed > 0) {
            --mAllowed;
        }
        ++mSteps;
        mEnabledAtStep = sim::device().get().watchdogEnabled;
    }
    void allow(int steps) {
        std::lock_guard<std::mutex> lock(mLock);
        mAllowed += steps;
        mCond.notify_all();
    }
    // Waits until every allowed step was taken and the thread waits in the next one.
    bool waitHeld() {
        std::unique_lock<std::mutex> lock(mLock);
        return mCond.wait_for(lock, std::chrono::milliseconds(vyrtest::kWaitMs),
                              [this] { return mWaiting == 1 && mAllowed == 0; });
    }
    void reset() {
        std::lock_guard<std::mutex> lock(mLock);
        mAllowed = 0;
        mSteps = 0;
        mEnabledAtStep = -1;
    }
    int steps() {
        std::lock_guard<std::mutex> lock(mLock);
        return mSteps;
    }
    int enabledAtLastStep() {
        std::lock_guard<std::mutex> lock(mLock);
        return mEnabledAtStep;
    }

private:
    std::mutex mLock;
    std::condition_variable mCond;
    int mAllowed = 0;
    int mWaiting = 0;
    int mSteps = 0;
    int mEnabledAtStep = -1;
};

// Waits until `name` is removed from the folder `dir` (inotify).
class RemovalWatch {
public:
    explicit RemovalWatch(const std::string& dir) : mFd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        EXPECT_TRUE(mFd) << "inotify";
        EXPECT_GE(inotify_add_watch(mFd.get(), dir.c_str(), IN_DELETE), 0) << dir;
    }
    bool wait(const std::string& name) {
        long long end = vyrtest::nowMs() + vyrtest::kWaitMs;
        while (vyrtest::nowMs() < end) {
            pollfd p{mFd.get(), POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(end - vyrtest::nowMs())) <= 0) {
                return false;
            }
            alignas(inotify_event) char buf[4096];
            ssize_t n = read(mFd.get(), buf, sizeof buf);
            for (char* at = buf; n > 0 && at < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(at);
                if (ev->len > 0 && name == ev->name) {
                    return true;
                }
                at += sizeof(inotify_event) + ev->len;
            }
        }
        return false;
    }

private:
    vyrhost::UniqueFd mFd;
};

class DevCtrl : public Board {
protected:
    void SetUp() override {
        Board::SetUp();
        onSleep([this](uint64_t us) { pacer.hook(us); });
    }
    void TearDown() override {
        // Never leave a feeding thread behind.
        pacer.allow(1 << 20);
        ctrl->setwdt(VYR_FALSE);
        Board::TearDown();
    }

    VyrHalDevCtrl* ctrl = VyrHalDevCtrl::instance();
    Pacer pacer;
};

}  // namespace

TEST_F(DevCtrl, WatchdogOneThreadFeedsEachCycleAndStopsAfterTheDisable) {
    ASSERT_EQ(ctrl->setwdt(VYR_TRUE), 0);
    ASSERT_TRUE(pacer.waitHeld());
    pthread_t first = wdt_tidp;
    EXPECT_NE(first, pthread_t{0});
    EXPECT_EQ(feeds(), 1) << "fed once before the first wait";

    ASSERT_EQ(ctrl->setwdt(VYR_TRUE), 0);
    EXPECT_TRUE(pthread_equal(first, wdt_tidp)) << "a second enable starts no thread";
    EXPECT_EQ(sim::device().get().watchdogEnabled, 1);

    pacer.allow(100);  // one cycle of 100 steps of 5 ms
    ASSERT_TRUE(pacer.waitHeld());
    EXPECT_EQ(feeds(), 2);
    EXPECT_EQ(pacer.steps(), 100);
    for (const std::string& line : boardtest::log({"sleep"})) {
        FAIL() << "waits go to the pacer only: " << line;
    }

    // Stopping while the thread is held in a step: the watchdog is off
    // before the thread sees the stop, and the join's result comes back.
    EXPECT_EQ(ctrl->setwdt(VYR_FALSE), 0);
    EXPECT_EQ(pacer.enabledAtLastStep(), 0);
    EXPECT_EQ(wdt_tidp, pthread_t{0});
    EXPECT_FALSE(wdt_enable);
    EXPECT_EQ(feeds(), 2);
    EXPECT_EQ(boardtest::log({"AML_HAL_WDG_Enable"}),
              (std::vector<std::string>{"AML_HAL_WDG_Enable(1)", "AML_HAL_WDG_Enable(1)",
                                        "AML_HAL_WDG_Enable(0)"}));
    EXPECT_EQ(ctrl->setwdt(VYR_FALSE), 0) << "nothing to join";
}

TEST_F(DevCtrl, WatchdogFailingSwitchLeavesTheThreadAsItWas) {
    sim::queueResult("AML_HAL_WDG_Enable", -1);
    EXPECT_EQ(ctrl->setwdt(VYR_TRUE), -1);
    EXPECT_EQ(wdt_tidp, pthread_t{0});
    EXPECT_FALSE(wdt_enable);

    ASSERT_EQ(ctrl->setwdt(VYR_TRUE), 0);
    ASSERT_TRUE(pacer.waitHeld());
    pthread_t running = wdt_tidp;
    sim::queueResult("AML_HAL_WDG_Enable", -1);
    EXPECT_EQ(ctrl->setwdt(VYR_FALSE), -1);
    EXPECT_TRUE(pthread_equal(running, wdt_tidp));
    EXPECT_TRUE(wdt_enable) << "still fed";
    pacer.allow(100);
    ASSERT_TRUE(pacer.waitHeld());
    EXPECT_EQ(feeds(), 2);
}

TEST_F(DevCtrl, WatchdogTriggerFileStopsTheFeedingUntilTheDisableJoins) {
    struct Case {
        const char* what;
        bool asLink;
    } cases[] = {{"a plain file", false}, {"a link to elsewhere (only the link goes)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        pacer.reset();
        root().mkdir("/data");
        ASSERT_EQ(ctrl->setwdt(VYR_TRUE), 0);
        ASSERT_TRUE(pacer.waitHeld());
        ASSERT_EQ(feeds(), 1);

        RemovalWatch watch(root().path("/data"));
        if (c.asLink) {
            root().write("/data/keep", "x");
            ASSERT_EQ(symlink(root().path("/data/keep").c_str(), root().path(kWdtTriggerFile).c_str()), 0);
        } else {
            root().write(kWdtTriggerFile, "");
        }
        pacer.allow(100);
        ASSERT_TRUE(watch.wait("third.wtdtimeout.trig"));
        EXPECT_FALSE(root().exists(kWdtTriggerFile));
        if (c.asLink) {
            EXPECT_TRUE(root().exists("/data/keep"));
        }
        EXPECT_NE(wdt_tidp, pthread_t{0}) << "kept until the disable joins";
        EXPECT_EQ(ctrl->setwdt(VYR_FALSE), 0);
        EXPECT_EQ(wdt_tidp, pthread_t{0});
        EXPECT_EQ(feeds(), 1) << "never fed after the trigger";
        EXPECT_EQ(pacer.steps(), 100);
    }
}

TEST_F(DevCtrl, HeadphonePlugInSwitchesTheOutputWhenTheBoardAsks) {
    const char kState[] = "/sys/class/extcon/headphone/state";
    struct Case {
        U8 byte;
        size_t switches;
    } cases[] = {{0x00, 1}, {0xFF, 1}, {0x01, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        setByte(kMuteAmpAddress, c.byte);
        oLdHeadPhoneStatus = VYR_TRUE;
        ASSERT_EQ(ctrl->init(), 0);
        EXPECT_EQ(oLdHeadPhoneStatus.load(), VYR_FALSE);
        EXPECT_EQ(isMuteAmp, c.switches == 1 ? VYR_TRUE : VYR_FALSE);
        sim::clearCalls();

        VYR_BOOL connect = VYR_TRUE;
        root().write(kState, "HEADPHONE=0\n");
        EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(&connect), 0);
        EXPECT_EQ(connect, VYR_FALSE);
        root().write(kState, "headphone=1\n");
        EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(&connect), 0);
        EXPECT_EQ(connect, VYR_TRUE);
        EXPECT_EQ(oLdHeadPhoneStatus.load(), VYR_TRUE);
        std::vector<std::string> plugIn = boardtest::log({"setAMPMute", "run"});
        EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(&connect), 0) << "the same state again";
        root().write(kState, "HEADPHONE=0\n");
        EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(&connect), 0) << "unplugging";
        EXPECT_EQ(connect, VYR_FALSE);
        EXPECT_EQ(boardtest::log({"setAMPMute", "run"}), plugIn) << "only a plug-in switches";
        if (c.switches == 1) {
            EXPECT_NE(std::find(plugIn.begin(), plugIn.end(), "setAMPMute(1)"), plugIn.end())
                << "the speaker amplifier goes quiet for the headphones";
        } else {
            EXPECT_TRUE(plugIn.empty());
        }

        oLdHeadPhoneStatus = VYR_TRUE;
        EXPECT_EQ(ctrl->deInit(), 0);
        EXPECT_EQ(oLdHeadPhoneStatus.load(), VYR_FALSE);
    }
}

TEST_F(DevCtrl, HeadphoneWithoutTheStateFileReportsTheReadFailure) {
    VYR_BOOL connect = VYR_TRUE;
    EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(&connect), -1);
    EXPECT_EQ(connect, VYR_FALSE);
    EXPECT_EQ(ctrl->getHeadPhoneConnectStatus(nullptr), -1);
}

TEST_F(DevCtrl, SerialModeTemperatureAndPlatform) {
    VYR_MW_UART_MODE_E mode = VYR_MW_UART_MODE_BUTT;
    EXPECT_EQ(ctrl->setUartMode(VYR_MW_UART_MODE_RS232), 0);
    EXPECT_EQ(byteAt(kUartModeAddress), 2);
    EXPECT_EQ(ctrl->getUartMode(&mode), 0);
    EXPECT_EQ(mode, VYR_MW_UART_MODE_DEBUG) << "RS232 reads as debug";
    EXPECT_EQ(ctrl->setUartMode(static_cast<VYR_MW_UART_MODE_E>(3)), 0);
    EXPECT_EQ(byteAt(kUartModeAddress), 2) << "an unknown mode is not stored";
    EXPECT_EQ(ctrl->setUartMode(VYR_MW_UART_MODE_OFF), 0);
    EXPECT_EQ(ctrl->getUartMode(&mode), 0);
    EXPECT_EQ(mode, VYR_MW_UART_MODE_OFF);

    EXPECT_EQ(ctrl->getTemperature(nullptr, 0), -1);
    U32 degrees = 0;
    root().write("/sys/class/thermal/thermal_zone0/temp", "45999\n");
    EXPECT_EQ(ctrl->getTemperature(&degrees, 3), 0);
    EXPECT_EQ(degrees, 45u);

    SOC_PLATFORM_TYPE_E platform = SOC_PLATFORM_DEFAULT;
    EXPECT_EQ(ctrl->getSocPlatformInfo(&platform), 0);
    EXPECT_EQ(platform, 33);
    EXPECT_EQ(ctrl->getSocPlatformInfo(nullptr), -1);
}

TEST_F(DevCtrl, EmmcIdIsThe32BytesOfTheCardIdWithoutTerminator) {
    char id[40];
    std::memset(id, 'X', sizeof id);
    EXPECT_EQ(ctrl->getEmmcID(id), -1) << "no card id file";
    root().write("/sys/block/mmcblk0/device/cid", "");
    EXPECT_EQ(ctrl->getEmmcID(id), -1) << "an empty card id";
    EXPECT_EQ(id[0], 'X');

    root().write("/sys/block/mmcblk0/device/cid", "150100424a5444345207a8b9c4e2b1003f\n");
    EXPECT_EQ(ctrl->getEmmcID(id), 0);
    EXPECT_EQ(std::string(id, 32), "150100424a5444345207a8b9c4e2b100");
    EXPECT_EQ(id[32], 'X');

    root().write("/sys/block/mmcblk0/device/cid", "1501");
    std::memset(id, 'X', sizeof id);
    EXPECT_EQ(ctrl->getEmmcID(id), 0);
    EXPECT_EQ(std::string(id, 5), std::string("1501\0", 5)) << "a short id is padded with zeros";
    EXPECT_EQ(id[31], '\0');
    EXPECT_EQ(id[32], 'X');
}

TEST_F(DevCtrl, BootVersionChipIdHotKeysAndTheOsdBlank) {
    char version[DEV_UBOOTENV_VALUE_SIZE] = {0};
    EXPECT_EQ(ctrl->getBootVersion(version), -1);
    setEnv("ubootenv.var.uboot_version=2026.04-vx\n");
    EXPECT_EQ(ctrl->getBootVersion(version), 0);
    EXPECT_STREQ(version, "2026.04-vx");

    char chip[64] = {0};
    EXPECT_EQ(ctrl->getSocChipID(chip), 0);
    EXPECT_STREQ(chip, sim::device().get().chipId.c_str());
    sim::setResult("AML_HAL_Get_Chip_ID", -1);
    EXPECT_EQ(ctrl->getSocChipID(chip), -1);

    const char kHotKey[] = "/sys/class/remote/amremote/hotkey";
    EXPECT_EQ(ctrl->setHotKeyMode(1), -1) << "no remote receiver";
    root().write(kHotKey, "");
    EXPECT_EQ(ctrl->setHotKeyMode(1), 0);
    EXPECT_EQ(root().read(kHotKey), "1");
    EXPECT_EQ(ctrl->setHotKeyMode(2), 0);
    EXPECT_EQ(root().read(kHotKey), "0");

    const char kBlank[] = "/sys/kernel/debug/dri/0/vpu/blank";
    root().write(kBlank, "");
    EXPECT_EQ(ctrl->setOsdEnable(VYR_FALSE), 0);
    EXPECT_EQ(root().read(kBlank), "1");
    EXPECT_EQ(ctrl->setOsdEnable(VYR_TRUE), 0);
    EXPECT_EQ(root().read(kBlank), "0");
    std::vector<std::string> mount = {"mount", "-t", "debugfs", "debugfs", "/sys/kernel/debug"};
    EXPECT_EQ(runs(), (std::vector<std::vector<std::string>>{mount, mount}));

    U8 usb2 = 9;
    U8 usb3 = 9;
    EXPECT_EQ(ctrl->getUDiskNum(&usb2, &usb3), 0);
    EXPECT_EQ(usb2 + usb3, 0);
}
