// The posted operations against the mock: what each sends, and the events
// that BlueZ's answers give.
#include <gtest/gtest.h>

#include "btmgr_fixture.h"
#include "device_tracking.h"
#include "manager_state.h"
#include "vyrtest/capture.h"

using namespace quorin::bluetooth;

namespace bttest {
namespace {

constexpr const char* kSpeaker = "11:22:33:44:55:66";

class OperationsTest : public BtMgrTest {
protected:
    void SetUp() override {
        BtMgrTest::SetUp();
        m_speakerPath = addDevice(kSpeaker, "Speaker");
        startManager();
    }
    // Every answer BlueZ sent before this one has been handled: replies of
    // one peer arrive in order.
    void settleReplies() {
        size_t before = count(BT_EVENT_POWER_ON);
        ASSERT_TRUE(mgr().enable());
        ASSERT_TRUE(waitEvent(BT_EVENT_POWER_ON, before + 1));
    }
    std::string m_speakerPath;
};

TEST_F(OperationsTest, EnableAndControllerInfo) {
    EXPECT_TRUE(mgr().isEnable()) << "the mock's adapter starts powered";
    ASSERT_TRUE(mgr().enable());
    ASSERT_TRUE(waitEvent(BT_EVENT_POWER_ON));
    BtController ctrl;
    ctrl.Extra = "host";
    ASSERT_TRUE(mgr().getControllerInfo(ctrl));
    EXPECT_EQ(ctrl.Address, "00:01:02:03:04:05");
    EXPECT_EQ(ctrl.Name, "tv");
    EXPECT_EQ(ctrl.Modalias, "usb:v1D6Bp0245d050A");
    EXPECT_TRUE(ctrl.Powered);
    EXPECT_TRUE(ctrl.Pairable);
    EXPECT_EQ(ctrl.Extra, "host") << "no property stands behind it";

    ASSERT_TRUE(mgr().disable());
    ASSERT_TRUE(waitEvent(BT_EVENT_POWER_OFF));
    EXPECT_EQ(mockProperty(kAdapter, "org.bluez.Adapter1", "Powered"), "false");
}

TEST_F(OperationsTest, ScanLeftAloneFinishesTwice) {
    set_scan_timeout_ms(100);
    ASSERT_TRUE(mgr().startScan());
    EXPECT_TRUE(mgr().isScanning());
    ASSERT_TRUE(waitEvent(BT_EVENT_SCAN_FINISHED, 2));
    EXPECT_FALSE(mgr().isScanning());
    EXPECT_EQ(methodCalls(kAdapter, "StartDiscovery").size(), 1u);
    EXPECT_EQ(methodCalls(kAdapter, "StopDiscovery").size(), 1u);
    EXPECT_EQ(methodCalls(kAdapter, "SetDiscoveryFilter").size(), 0u) << "no discovery filter is sent";
}

TEST_F(OperationsTest, StopScanDuringScanFinishesOnce) {
    ASSERT_TRUE(mgr().startScan());
    ASSERT_TRUE(mgr().stopScan());
    EXPECT_FALSE(mgr().isScanning());
    ASSERT_TRUE(waitEvent(BT_EVENT_SCAN_FINISHED));
    settleReplies();
    EXPECT_EQ(count(BT_EVENT_SCAN_FINISHED), 1u);
    EXPECT_TRUE(onManager([] { return g_btMgr->scanTimer == 0; })) << "the scan timer is cancelled";
}

TEST_F(OperationsTest, StopScanWhenIdleStillSendsAndRaisesNothing) {
    // BlueZ refuses to stop a discovery that is not running; the mock does not.
    addMethod(kAdapter, "org.bluez.Adapter1", "StopDiscovery", "",
              "raise dbus.exceptions.DBusException('No discovery started', name='org.bluez.Error.Failed')");
    ASSERT_TRUE(mgr().stopScan());
    ASSERT_TRUE(waitCalls(kAdapter, "StopDiscovery", 1));
    settleReplies();
    EXPECT_EQ(count(BT_EVENT_SCAN_FINISHED), 0u);
    EXPECT_FALSE(mgr().isScanning());
}

TEST_F(OperationsTest, PairTwiceLogsAlreadyExists) {
    ASSERT_TRUE(mgr().pairDevice(kSpeaker));
    ASSERT_TRUE(waitEvent(BT_EVENT_PAIRED));
    {
        vyrtest::CaptureFd err(2);
        ASSERT_TRUE(mgr().pairDevice("11:22:33:44:55:66")) << "a sent request is a success";
        settleReplies();
        std::string text = err.finish();
        EXPECT_NE(text.find("[BTMGR][Error][pair_reply:"), std::string::npos) << text;
        EXPECT_NE(text.find("]Failed to pair: org.bluez.Error.AlreadyExists\n"), std::string::npos) << text;
    }
    EXPECT_EQ(count(BT_EVENT_PAIRED), 1u);
    EXPECT_EQ(count(BT_EVENT_PAIR_FAILED), 0u);
    std::list<BtDevice> paired;
    ASSERT_TRUE(mgr().getPairedDeviceList(paired));
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired.front().Address, kSpeaker);
}

TEST_F(OperationsTest, ReplyErrorsRaiseFailures) {
    struct Case {
        const char* method;
        const char* error;
        std::function<bool()> call;
        BtEvent failed;
    };
    const Case cases[] = {
        {"Pair", "org.bluez.Error.AuthenticationFailed", [&] { return mgr().pairDevice(kSpeaker); },
         BT_EVENT_PAIR_FAILED},
        {"Connect", "org.bluez.Error.Failed", [&] { return mgr().connectDevice(kSpeaker); },
         BT_EVENT_CONNECT_FAILED},
        {"Disconnect", "org.bluez.Error.NotConnected", [&] { return mgr().disconnectDevice(kSpeaker); },
         BT_EVENT_DISCONNECT_FAILED},
    };
    for (const Case& c : cases) {
        addMethod(m_speakerPath, "org.bluez.Device1", c.method, "",
                  std::string("raise dbus.exceptions.DBusException('x', name='") + c.error + "')");
        ASSERT_TRUE(c.call()) << c.method;
        ASSERT_TRUE(waitEvent(c.failed)) << c.method;
    }
    // A connection attempt already under way is no failure.
    addMethod(m_speakerPath, "org.bluez.Device1", "Connect", "",
              "raise dbus.exceptions.DBusException('x', name='org.bluez.Error.InProgress')");
    ASSERT_TRUE(mgr().connectDevice(kSpeaker));
    settleReplies();
    EXPECT_EQ(count(BT_EVENT_CONNECT_FAILED), 1u);
}

TEST_F(OperationsTest, ConnectAndDisconnect) {
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='org.bluez.Device1'"}));
    BtDevice none;
    EXPECT_FALSE(mgr().getCurConnectedDeviceInfo(none));
    EXPECT_FALSE(mgr().connectDevice("AA:BB:CC:DD:EE:FF")) << "not a device of the controller";

    ASSERT_TRUE(mgr().connectDevice("11:22:33:44:55:66"));
    ASSERT_TRUE(waitEvent(BT_EVENT_CONNECT_SUCCESS));
    ASSERT_TRUE(waitEvent(BT_EVENT_CONNECTED));
    ASSERT_TRUE(monitor.waitFor(
        [](DBusMessage* m) { return dbus_message_is_method_call(m, "org.bluez.Device1", "Connect"); }));
    size_t connects = 0;
    for (DBusMessage* m : monitor.messages()) {
        connects += dbus_message_is_method_call(m, "org.bluez.Device1", "Connect") ? 1 : 0;
    }
    EXPECT_EQ(connects, 1u) << "the unknown address sent nothing";

    BtDevice current;
    ASSERT_TRUE(mgr().getCurConnectedDeviceInfo(current));
    EXPECT_EQ(current.Address, kSpeaker);
    EXPECT_TRUE(current.Connected);

    ASSERT_TRUE(mgr().disconnectDevice(kSpeaker));
    ASSERT_TRUE(waitEvent(BT_EVENT_DISCONNECT_SUCCESS));
    ASSERT_TRUE(waitEvent(BT_EVENT_DISCONNECTED));
    EXPECT_FALSE(mgr().getCurConnectedDeviceInfo(current));
}

TEST_F(OperationsTest, TrustAndUntrust) {
    ASSERT_TRUE(mgr().trustDevice(kSpeaker));
    EXPECT_TRUE(
        eventually([&] { return mockProperty(m_speakerPath, "org.bluez.Device1", "Trusted") == "true"; }));
    ASSERT_TRUE(mgr().untrustDevice(kSpeaker));
    EXPECT_TRUE(
        eventually([&] { return mockProperty(m_speakerPath, "org.bluez.Device1", "Trusted") == "false"; }));
    EXPECT_FALSE(mgr().trustDevice("AA:BB:CC:DD:EE:FF"));
}

TEST_F(OperationsTest, RemoveDeviceAndRemoveAll) {
    ASSERT_TRUE(mgr().removeDevice("11:22:33:44:55:66"));
    ASSERT_TRUE(waitCalls(kAdapter, "RemoveDevice", 1));
    EXPECT_EQ(methodCalls(kAdapter, "RemoveDevice")[0], std::vector<std::string>{m_speakerPath});
    ASSERT_TRUE(waitEvent(BT_EVENT_DEVICE_REMOVED));
    EXPECT_EQ(g_events.values().back().device.Address, kSpeaker);
    EXPECT_FALSE(mgr().removeDevice(kSpeaker)) << "gone from the list";

    ASSERT_TRUE(mgr().removeAllDevice()) << "nothing to remove";
    std::string a = addDevice("AA:00:00:00:00:01", "A");
    std::string b = addDevice("AA:00:00:00:00:02", "B");
    ASSERT_TRUE(eventually([&] {
        std::list<BtDevice> all;
        return mgr().getDeviceList(all) && all.size() == 2;
    }));
    ASSERT_TRUE(mgr().removeAllDevice());
    ASSERT_TRUE(waitEvent(BT_EVENT_DEVICE_REMOVED, 3));
    auto calls = methodCalls(kAdapter, "RemoveDevice");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], std::vector<std::string>{a});
    EXPECT_EQ(calls[2], std::vector<std::string>{b});
}

TEST_F(OperationsTest, RemovedControllerFailsOperations) {
    ASSERT_TRUE(mgr().connectDevice(kSpeaker));
    ASSERT_TRUE(waitEvent(BT_EVENT_CONNECTED));
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "RemoveAdapter", strings({"hci0"})));
    ASSERT_TRUE(eventually([&] {
        BtController ctrl;
        return !mgr().getControllerInfo(ctrl);
    }));
    EXPECT_TRUE(onManager([] { return default_device() == nullptr; })) << "the default device went with it";
    vyrtest::CaptureFd err(2);
    EXPECT_FALSE(mgr().enable());
    EXPECT_FALSE(mgr().startScan());
    BtDevice device;
    EXPECT_FALSE(mgr().getCurConnectedDeviceInfo(device));
    std::string text = err.finish();
    EXPECT_NE(text.find("]No default controller available\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[BTMGR][Error][start_discovery:"), std::string::npos) << text;
    EXPECT_NE(text.find("]startScan: check_default_ctrl failed\n"), std::string::npos) << text;

    // A controller reported later becomes the default one.
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "AddAdapter", strings({"hci1", "second"})));
    EXPECT_TRUE(eventually([&] {
        BtController ctrl;
        return mgr().getControllerInfo(ctrl) && ctrl.Name == "second";
    }));
}

TEST_F(OperationsTest, PairReplyAfterTheDeviceWasRemoved) {
    // BlueZ drops the device before it answers the Pair call.
    addMethod(m_speakerPath, "org.bluez.Device1", "Pair", "",
              "objects['/'].EmitSignal('org.freedesktop.DBus.ObjectManager', 'InterfacesRemoved', 'oas', "
              "[dbus.ObjectPath('" +
                  m_speakerPath + "'), ['org.bluez.Device1']])");
    ASSERT_TRUE(mgr().pairDevice(kSpeaker));
    ASSERT_TRUE(waitEvent(BT_EVENT_PAIRED));
    std::vector<Event> events = g_events.values();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].event, BT_EVENT_DEVICE_REMOVED);
    std::list<BtDevice> all;
    ASSERT_TRUE(mgr().getDeviceList(all));
    EXPECT_TRUE(all.empty());
}

}  // namespace
}  // namespace bttest
