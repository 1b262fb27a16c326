#pragma once
// One network manager test: a private bus (the manager never sees the
// host's), the fake ConnMan when the test wants it, an optional storage host
// that records the command lines instead of running them, the settings
// store in memory, and the manager's time hooks: timers shortened and
// recorded, sleeps recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connman_client.h"
#include "netmgr_internal.h"
#include "vyrtest/bus_peer.h"
#include "vyrtest/connman_fake.h"
#include "vyrtest/private_bus.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace nettest {

struct NetEvent {
    int event = -1;
    std::string path;     // NetWifiInfo data
    bool hidden = false;  // NetWifiInfo data
    int flag = -1;        // the byte of WIFI_DISCONNECTED, -1 without data
    uint8_t strength = 0;
};

class NetMgrTest : public ::testing::Test {
protected:
    static constexpr guint kTimeScale = 100;

    void SetUp() override;
    void TearDown() override;

    // Holds the manager thread in a callback of the test's for the rest of
    // the process (nothing of it runs during the exit).
    void parkManager();
    bool startFake();
    // The storage host with --record-commands; before the manager starts.
    bool startRecordingHost();
    std::vector<std::string> recordedCommands();
    bool waitCommand(const std::string& line);

    // NetMgr_StartRoutine with the recording callback.
    int start();
    // Started with the fake up, and the first Wi-Fi list built (Wi-Fi mode).
    void startAndWaitForList(size_t entries);

    bool waitEvent(int event, int timeoutMs = vyrtest::kWaitMs);
    size_t countEvents(int event);
    // Re-checks `check` on the manager thread until it holds.
    bool waitUntil(const std::function<bool()>& check, int timeoutMs = vyrtest::kWaitMs);
    // A round trip to ConnMan on the manager's connection: the replies and
    // signals it got before are handled.
    void settle();
    void onManager(const std::function<void()>& fn) { ASSERT_TRUE(netmgr::runOnManager(fn)); }
    template <typename T>
    T get(const std::function<T()>& fn) {
        T value{};
        EXPECT_TRUE(netmgr::runOnManager([&] { value = fn(); }));
        return value;
    }
    bool listHas(const std::string& path);

    std::string service(const std::string& name) { return "/net/connman/service/" + name; }
    // A Wi-Fi service on wlan0 in the fake.
    std::string addWifi(const std::string& name, uint8_t strength = 50, const char* security = "psk",
                        const char* state = "idle");
    std::string addEthernet(const std::string& name);

    static std::string storedString(const std::string& key);
    static bool hasItem(const std::string& key);

    vyrtest::TempRoot m_root;
    vyrtest::PrivateBus m_bus;
    vyrtest::ConnmanFake m_fake;
    bool m_fakeUp = false;
    vyrtest::ChildProcess m_host;
    std::string m_commandFile;
};

// Everything the event callback saw, in order.
vyrtest::Recorder<NetEvent>& netEvents();
// Run inside the event callback on the manager thread (set before start).
extern std::function<void(NetMgrEvent, void*)>& g_onEvent;
// Requested timer intervals and sleeps, in ms.
vyrtest::Recorder<guint>& timerRequests();
vyrtest::Recorder<uint32_t>& sleeps();
// Extra work in the sleep hook (the caller's thread).
extern std::function<void(uint32_t)>& g_onSleep;

vyrtest::ArgsBuilder pairs(std::vector<vyrtest::ArgsBuilder> items);
// Entries of AddService (dictionary entries) or, with `structure`, pairs of
// ChangeProperties.
vyrtest::ArgsBuilder boolProp(const char* name, bool value, bool structure = false);
vyrtest::ArgsBuilder stringProp(const char* name, const char* value, bool structure = false);
vyrtest::ArgsBuilder byteProp(const char* name, uint8_t value, bool structure = false);
vyrtest::ArgsBuilder stringsProp(const char* name, const std::vector<std::string>& values,
                                 bool structure = false);
// {name: {k: v, ...}} with string values.
vyrtest::ArgsBuilder dictProp(const char* name,
                              const std::vector<std::pair<std::string, std::string>>& values,
                              bool structure = false);

}  // namespace nettest
