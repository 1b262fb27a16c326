// How the manager follows BlueZ's objects: the device list and its order, the
// default device, the events of appearing, changing and vanishing devices.
#include <gtest/gtest.h>

#include "btmgr_fixture.h"
#include "device_tracking.h"
#include "gatt.h"

using namespace quorin::bluetooth;

namespace bttest {
namespace {

class TrackingTest : public BtMgrTest {
protected:
    std::vector<std::string> listed() {
        std::list<BtDevice> all;
        std::vector<std::string> names;
        if (mgr().getDeviceList(all)) {
            for (const BtDevice& d : all) {
                names.push_back(d.Alias);
            }
        }
        return names;
    }
    std::vector<std::string> addedAliases() {
        std::vector<std::string> out;
        for (const Event& e : g_events.values()) {
            if (e.event == BT_EVENT_DEVICE_ADDED) {
                out.push_back(e.device.Alias);
            }
        }
        return out;
    }
    void mockOn(const std::string& method, const std::string& address, const std::string& adapter = "hci0") {
        vyrtest::Message reply = mock("/", "org.bluez.Mock", method, strings({adapter, address}));
        ASSERT_TRUE(reply && !reply.isError()) << method << ": " << reply.errorName();
    }
    void pairOnMock(const std::string& address) {
        vyrtest::Message reply = mock("/", "org.bluez.Mock", "PairDevice", [address](DBusMessageIter* iter) {
            const char* adapter = "hci0";
            const char* text = address.c_str();
            dbus_int32_t cls = 0x240404;
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &adapter);
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &text);
            dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &cls);
        });
        ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    }
};

TEST_F(TrackingTest, ListOrderAndAddedEventsWhileADeviceIsConnected) {
    startManager();
    addDevice("00:00:00:00:00:01", "D1");
    pairOnMock("00:00:00:00:00:01");
    addDevice("00:00:00:00:00:02", "D2");
    addDevice("00:00:00:00:00:03", "D3");
    mockOn("ConnectDevice", "00:00:00:00:00:03");
    ASSERT_TRUE(waitEvent(BT_EVENT_CONNECTED));
    // A default device is set now: these two are listed but not announced.
    addDevice("00:00:00:00:00:04", "D4");
    pairOnMock("00:00:00:00:00:04");
    addDevice("00:00:00:00:00:05", "D5");
    const std::vector<std::string> order = {"D3", "D4", "D1", "D5", "D2"};
    EXPECT_TRUE(eventually([&] { return listed() == order; })) << testing::PrintToString(listed());
    EXPECT_EQ(addedAliases(), (std::vector<std::string>{"D1", "D2", "D3"}));

    // Entries the host passed in are ordered together with the new ones.
    std::list<BtDevice> out(1);
    out.front().Alias = "host";
    out.front().Paired = true;
    ASSERT_TRUE(mgr().getDeviceList(out));
    std::vector<std::string> names;
    for (const BtDevice& d : out) {
        names.push_back(d.Alias);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"D3", "D4", "D1", "host", "D5", "D2"}));
}

TEST_F(TrackingTest, ConnectedAtReportBecomesTheDefault) {
    addDevice("00:00:00:00:00:01", "Idle");
    addDevice("00:00:00:00:00:02", "Phone");
    mockOn("ConnectDevice", "00:00:00:00:00:02");
    startManager();
    ASSERT_TRUE(waitEvent(BT_EVENT_DEVICE_ADDED, 2));
    BtDevice current;
    ASSERT_TRUE(mgr().getCurConnectedDeviceInfo(current));
    EXPECT_EQ(current.Alias, "Phone");
    std::vector<Event> events = g_events.values();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1].device.Connected);
    EXPECT_FALSE(events[1].noDefaultDevice) << "set before the event";
}

TEST_F(TrackingTest, ConnectedOnAnotherControllerRaisesNothing) {
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "AddAdapter", strings({"hci1", "second"})));
    addDevice("00:00:00:00:00:01", "Here");
    addDevice("00:00:00:00:00:09", "There", "hci1");
    startManager();
    mockOn("ConnectDevice", "00:00:00:00:00:09", "hci1");
    // Signals of one peer arrive in order: once this one is seen, the other was handled.
    mockOn("ConnectDevice", "00:00:00:00:00:01");
    ASSERT_TRUE(waitEvent(BT_EVENT_CONNECTED));
    std::vector<Event> connected;
    for (const Event& e : g_events.values()) {
        if (e.event == BT_EVENT_CONNECTED) {
            connected.push_back(e);
        }
    }
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].device.Alias, "Here");
    BtDevice current;
    ASSERT_TRUE(mgr().getCurConnectedDeviceInfo(current));
    EXPECT_EQ(current.Alias, "Here");
}

TEST_F(TrackingTest, RemovingTheDefaultDeviceClearsItFirst) {
    std::string path = addDevice("00:00:00:00:00:02", "Phone");
    mockOn("ConnectDevice", "00:00:00:00:00:02");
    startManager();
    BtDevice current;
    ASSERT_TRUE(mgr().getCurConnectedDeviceInfo(current));
    ASSERT_TRUE(mock(kAdapter, "org.bluez.Adapter1", "RemoveDevice", [path](DBusMessageIter* iter) {
        const char* text = path.c_str();
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &text);
    }));
    ASSERT_TRUE(waitEvent(BT_EVENT_DEVICE_REMOVED));
    Event removed = g_events.values().back();
    EXPECT_TRUE(removed.noDefaultDevice);
    EXPECT_EQ(removed.device.Alias, "Phone");
    EXPECT_FALSE(mgr().getCurConnectedDeviceInfo(current));
}

TEST_F(TrackingTest, AbsentPropertiesKeepTheHostsValuesButClass) {
    startManager();
    std::string path = devicePath("hci0", "00:00:00:00:00:07");
    ASSERT_TRUE(
        mock("/", "org.bluez.Mock", "AddBare",
             strings({path, "org.bluez.Device1", "Adapter", kAdapter, "Address", "00:00:00:00:00:07"})));
    ASSERT_TRUE(waitEvent(BT_EVENT_DEVICE_ADDED));
    BtDevice device;
    device.Name = "host name";
    device.Alias = "host alias";
    device.Class = 77;
    device.Trusted = true;
    ASSERT_TRUE(mgr().getDeviceInfo("00:00:00:00:00:07", device));
    EXPECT_EQ(device.Address, "00:00:00:00:00:07");
    EXPECT_EQ(device.Name, "host name");
    EXPECT_EQ(device.Alias, "host alias");
    EXPECT_EQ(device.Class, 0u);
    EXPECT_TRUE(device.Trusted);
    EXPECT_EQ(g_events.values().back().device.Alias, "") << "a record of the manager starts empty";
    EXPECT_EQ(g_events.values().back().device.Address, "00:00:00:00:00:07");
    EXPECT_FALSE(mgr().getDeviceInfo("00:00:00:00:00:99", device));
}

TEST_F(TrackingTest, NullCallbackStillTracks) {
    addDevice("00:00:00:00:00:01", "D1");
    startManager(false);
    addDevice("00:00:00:00:00:02", "D2");
    EXPECT_TRUE(eventually([&] { return listed().size() == 2; }));
    EXPECT_EQ(g_events.size(), 0u);
}

TEST_F(TrackingTest, GattObjectsNeedTheirParents) {
    std::string dev = addDevice("00:00:00:00:00:01", "Sensor");
    startManager();
    std::string service = dev + "/service0001";
    std::string early = dev + "/service0002/char0001";
    auto announce = [&](const std::string& path, const char* iface, const char* parentProperty,
                        const std::string& parent) {
        vyrtest::Message reply = mock(
            "/", "org.bluez.Mock", "AddBare",
            strings({path, iface, parentProperty, parent, "UUID", "0000180f-0000-1000-8000-00805f9b34fb"}));
        ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    };
    // A characteristic before its service is not kept, nor a descriptor before its characteristic.
    announce(early, "org.bluez.GattCharacteristic1", "Service", dev + "/service0002");
    announce(service + "/char0001/desc0001", "org.bluez.GattDescriptor1", "Characteristic",
             service + "/char0001");
    announce(service, "org.bluez.GattService1", "Device", dev);
    announce(service + "/char0001", "org.bluez.GattCharacteristic1", "Service", service);
    announce(service + "/char0001/desc0002", "org.bluez.GattDescriptor1", "Characteristic",
             service + "/char0001");
    auto sizes = [] {
        gatt_counts counts{};
        onManager([&] {
            counts = gatt_list_sizes();
            return true;
        });
        return std::vector<unsigned>{counts.services, counts.characteristics, counts.descriptors};
    };
    EXPECT_TRUE(eventually([&] {
        return sizes() == std::vector<unsigned>{1, 1, 1};
    })) << testing::PrintToString(sizes());
    // Removal takes each out before the client frees it; an unknown one changes nothing.
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "RemoveBare", strings({early, "org.bluez.GattCharacteristic1"})));
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "RemoveBare",
                     strings({service + "/char0001", "org.bluez.GattCharacteristic1"})));
    ASSERT_TRUE(mock("/", "org.bluez.Mock", "RemoveBare", strings({service, "org.bluez.GattService1"})));
    EXPECT_TRUE(eventually([&] {
        return sizes() == std::vector<unsigned>{0, 0, 1};
    })) << testing::PrintToString(sizes());
}

}  // namespace
}  // namespace bttest
