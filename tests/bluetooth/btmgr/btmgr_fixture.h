#pragma once
// One manager test: a private bus, python3-dbusmock's bluez5 template with an
// adapter "hci0", a peer connection for the test's own calls, and the events
// the manager raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BtMgr.h"
#include "vyrtest/bus_peer.h"
#include "vyrtest/dbus_mock.h"
#include "vyrtest/private_bus.h"
#include "vyrtest/wait.h"

namespace bttest {

using quorin::bluetooth::BtDevice;
using quorin::bluetooth::BtEvent;
using quorin::bluetooth::BtMgr;

struct Event {
    BtEvent event;
    bool hasDevice = false;
    BtDevice device;
    // Whether the manager had no default device when the event was raised.
    bool noDefaultDevice = false;
};

extern vyrtest::Recorder<Event> g_events;
void recordEvent(BtEvent event, void* data);

constexpr const char* kAdapter = "/org/bluez/hci0";

std::string devicePath(const std::string& adapter, const std::string& address);
vyrtest::ArgsBuilder strings(const std::vector<std::string>& texts);
// Polls `pred` until it holds; false when `timeoutMs` passes first.
bool eventually(const std::function<bool()>& pred, int timeoutMs = vyrtest::kWaitMs);
// Runs `fn` on the manager thread (false when the manager does not run).
bool onManager(const std::function<bool()>& fn);

class BtMgrTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    BtMgr& mgr() { return BtMgr::getInstance(); }
    // Starts the manager and waits until it knows the controller.
    void startManager(bool withCallback = true);

    vyrtest::Message mock(const std::string& path, const std::string& iface, const std::string& method,
                          const vyrtest::ArgsBuilder& args = nullptr);
    // Adds a device to an adapter ("hci0" by default); its object path.
    std::string addDevice(const std::string& address, const std::string& alias,
                          const std::string& adapter = "hci0");
    void addMethod(const std::string& path, const std::string& iface, const std::string& name,
                   const std::string& inSig, const std::string& code);
    // Calls the mock's record of `method` on `path`: each call's arguments as strings.
    std::vector<std::vector<std::string>> methodCalls(const std::string& path, const std::string& method);
    bool waitCalls(const std::string& path, const std::string& method, size_t n);
    // A device property as the mock holds it ("true"/"false" for booleans).
    std::string mockProperty(const std::string& path, const std::string& iface, const std::string& name);
    // The manager connection's unique name.
    std::string managerName();
    // Number of events of one kind so far.
    size_t count(BtEvent event);
    bool waitEvent(BtEvent event, size_t n = 1);

    vyrtest::PrivateBus m_bus;
    vyrtest::BusPeer m_peer;
    vyrtest::DbusMock m_mock;
};

}  // namespace bttest
