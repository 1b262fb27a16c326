// Start and stop of the manager, posted operations around them, a missing
// bus, and what the shared library exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "btmgr_fixture.h"
#include "context.h"
#include "vyrtest/capture.h"

using namespace quorin::bluetooth;

namespace bttest {
namespace {

// Every posted operation once; true when all answered false.
bool allOperationsFail(BtMgr& mgr) {
    BtDevice device;
    BtController ctrl;
    std::list<BtDevice> list;
    const std::string addr = "11:22:33:44:55:66";
    bool any = mgr.enable() || mgr.disable() || mgr.isEnable() || mgr.startScan() || mgr.stopScan() ||
               mgr.removeAllDevice() || mgr.getDeviceInfo(addr, device) ||
               mgr.getCurConnectedDeviceInfo(device) || mgr.getPairedDeviceList(list) ||
               mgr.getDeviceList(list) || mgr.getControllerInfo(ctrl) || mgr.pairDevice(addr) ||
               mgr.connectDevice(addr) || mgr.disconnectDevice(addr) || mgr.trustDevice(addr) ||
               mgr.untrustDevice(addr) || mgr.removeDevice(addr);
    return !any;
}

// Runs `fn` on a thread of its own; false when it has not returned within the bound.
bool returnsWithin(const std::function<void()>& fn, int ms = 20000) {
    auto done = std::async(std::launch::async, fn);
    return done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

class LifecycleTest : public BtMgrTest {};

TEST_F(LifecycleTest, DoubleStartAndStopWithoutStart) {
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(mgr().stopRoutine());
        EXPECT_NE(err.finish().find("[BTMGR][Info][stopRoutine:"), std::string::npos);
    }
    EXPECT_FALSE(mgr().isRunning());
    EXPECT_FALSE(mgr().isScanning());
    startManager();
    EXPECT_TRUE(mgr().isRunning());
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(mgr().startRoutine(recordEvent));
        std::string text = err.finish();
        EXPECT_NE(text.find("]## btmgr already init\n"), std::string::npos) << text;
    }
    EXPECT_TRUE(mgr().isEnable()) << "the first manager is untouched";
    EXPECT_TRUE(mgr().stopRoutine());
    EXPECT_FALSE(mgr().isRunning());
    vyrtest::CaptureFd err(2);
    EXPECT_FALSE(mgr().stopRoutine());
    EXPECT_NE(err.finish().find("]## btmgr not init\n"), std::string::npos);
}

TEST_F(LifecycleTest, PostedOperationsBeforeStartAndAfterStopFailAtOnce) {
    EXPECT_TRUE(returnsWithin([&] { EXPECT_TRUE(allOperationsFail(mgr())); }));
    startManager();
    ASSERT_TRUE(mgr().stopRoutine());
    EXPECT_TRUE(returnsWithin([&] { EXPECT_TRUE(allOperationsFail(mgr())); }));
}

TEST_F(LifecycleTest, PostingRacingStopNeverBlocks) {
    for (int round = 0; round < 5; ++round) {
        startManager();
        std::atomic<bool> quit{false};
        std::atomic<int> answered{0};
        std::vector<std::thread> posters;
        for (int i = 0; i < 4; ++i) {
            posters.emplace_back([&] {
                while (!quit.load()) {
                    mgr().isEnable();
                    answered++;
                }
            });
        }
        ASSERT_TRUE(eventually([&] { return answered.load() > 20; }));
        EXPECT_TRUE(returnsWithin([&] { EXPECT_TRUE(mgr().stopRoutine()); }));
        quit.store(true);
        EXPECT_TRUE(returnsWithin([&] {
            for (std::thread& t : posters) {
                t.join();
            }
        })) << "a posted call stayed blocked after the stop";
    }
}

TEST_F(LifecycleTest, StopRightAfterStartAndRestartWithAFreshContext) {
    ASSERT_TRUE(mgr().startRoutine(recordEvent));
    EXPECT_TRUE(mgr().stopRoutine());
    EXPECT_EQ(btmgr_get_main_context(), nullptr);

    startManager();
    GMainContext* context = btmgr_get_main_context();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(onManager([] { return g_main_context_is_owner(btmgr_get_main_context()) != FALSE; }))
        << "posted work runs on the thread that runs the published context";
    ASSERT_TRUE(mgr().stopRoutine());
    EXPECT_EQ(btmgr_get_main_context(), nullptr);

    startManager();
    EXPECT_TRUE(onManager([] { return g_main_context_is_owner(btmgr_get_main_context()) != FALSE; }));
    ASSERT_TRUE(mgr().enable());
    EXPECT_TRUE(waitEvent(BT_EVENT_POWER_ON));
}

// What the callback saw of the calls it made on the first power-on.
struct CallbackCalls {
    vyrtest::Gate done;
    std::atomic<bool> taken{false};
    bool enabledWhileRunning = false;
    bool stopped = false;
    bool startedAgain = true;
    bool enabledAfterStop = true;
} g_fromCallback;

void stopFromCallback(BtEvent event, void*) {
    if (event != quorin::bluetooth::BT_EVENT_POWER_ON || g_fromCallback.taken.exchange(true)) {
        return;
    }
    BtMgr& mgr = BtMgr::getInstance();
    g_fromCallback.enabledWhileRunning = mgr.isEnable();
    g_fromCallback.stopped = mgr.stopRoutine();
    g_fromCallback.startedAgain = mgr.startRoutine(recordEvent);
    g_fromCallback.enabledAfterStop = mgr.isEnable();
    g_fromCallback.done.open();
}

TEST_F(LifecycleTest, StopAndStartFromTheEventCallbackReturnAndALaterStartWorks) {
    ASSERT_TRUE(mgr().startRoutine(stopFromCallback));
    ASSERT_TRUE(eventually([&] {
        quorin::bluetooth::BtController ctrl;
        return mgr().getControllerInfo(ctrl);
    }));
    mgr().enable();  // may answer false: the callback stops the manager meanwhile
    ASSERT_TRUE(g_fromCallback.done.wait()) << "a call from the callback never returned";
    EXPECT_TRUE(g_fromCallback.enabledWhileRunning) << "a posted call from the callback runs there";
    EXPECT_TRUE(g_fromCallback.stopped);
    EXPECT_FALSE(g_fromCallback.startedAgain) << "its own manager is still stopping";
    EXPECT_FALSE(g_fromCallback.enabledAfterStop);
    EXPECT_TRUE(eventually([&] { return !mgr().isRunning(); }));

    g_events.clear();
    startManager();
    ASSERT_TRUE(mgr().disable());
    ASSERT_TRUE(mgr().enable());
    EXPECT_TRUE(waitEvent(quorin::bluetooth::BT_EVENT_POWER_ON));
    EXPECT_TRUE(mgr().stopRoutine());
    EXPECT_FALSE(mgr().isRunning());
}

TEST(LifecycleNoBus, StartsAndFailsOperations) {
    vyrtest::TempDir dir;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + dir.dir() + "/missing").c_str(), 1);
    BtMgr& mgr = BtMgr::getInstance();
    ASSERT_TRUE(mgr.startRoutine(recordEvent));
    EXPECT_TRUE(mgr.isRunning());
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(mgr.enable());
        BtDevice device;
        EXPECT_FALSE(mgr.getCurConnectedDeviceInfo(device));
        std::string text = err.finish();
        EXPECT_NE(text.find("[BTMGR][Error][check_default_ctrl:"), std::string::npos) << text;
        EXPECT_NE(text.find("]No default controller available\n"), std::string::npos) << text;
    }
    EXPECT_TRUE(mgr.stopRoutine());
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    dbus_shutdown();
}

TEST(LibraryExports, ManagerContextFunctionsAndA2dpControlOnly) {
    void* lib = dlopen(BTMANAGER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name : {"btmgr_get_main_context", "btmgr_set_main_context", "btmgr_timeout_add",
                             "btmgr_idle_add", "btmgr_io_add_watch_full", "btmgr_io_add_watch",
                             "btmgr_source_remove", "_ZN6quorin9bluetooth5BtMgr11getInstanceEv",
                             "_ZN6quorin9bluetooth5BtMgr12startRoutineEPFvNS0_7BtEventEPvE",
                             "_ZN6quorin9bluetooth4A2DP7Control11getInstanceEv",
                             "_ZN6quorin9bluetooth4A2DP7Control13getDeviceTypeERNS1_10DeviceTypeE",
                             "_ZN6quorin9bluetooth4A2DP7Control12startCaptureEv",
                             "_ZN6quorin9bluetooth4A2DP7Control11stopCaptureEv",
                             "_ZN6quorin9bluetooth4A2DP7Control13streamOutMuteEb"}) {
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    }
    // The D-Bus layer and the manager's internals stay inside.
    for (const char* name :
         {"_ZN5gdbus16g_dbus_setup_busE11DBusBusTypePKcP9DBusError",
          "_ZN5gdbus17g_dbus_client_newEP14DBusConnectionPKcS3_",
          "_ZN6quorin9bluetooth9post_callERKSt8functionIFbvEE",
          // The A2DP control's own steps and its test seam.
          "_ZN6quorin9bluetooth4A2DP7Control11captureTaskEv",
          "_ZN6quorin9bluetooth4A2DP7Control5drainERSt11unique_lockISt5mutexE",
          "_ZN6quorin9bluetooth4A2DP7Control12onConnectionEiPKc", "_ZN6quorin9bluetooth4A2DP7ControlC1Ev",
          "_ZN6quorin9bluetooth4A2DP11ControlSeam8instanceEv"}) {
        EXPECT_EQ(dlsym(lib, name), nullptr) << name;
    }
    dlclose(lib);
}

}  // namespace
}  // namespace bttest
