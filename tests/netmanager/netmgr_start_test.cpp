// Start-up of the network manager: the settings it loads, the second start,
// posted calls with no loop, and a posted call from the event callback.
#include <thread>

#include "netmgr_fixture.h"
#include "vyrtest/capture.h"
#include "vyrutils/hx_storage.h"

namespace nettest {
namespace {

struct StartCase {
    const char* name;
    int type;              // -1: key absent
    const char* lastWifi;  // nullptr: key absent
    NetType mode;
    std::string loadedLastWifi;
    bool checkTimer;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class NetMgrStartTest : public NetMgrTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NetMgrStartTest, LoadsTheStoredSettings) {
    const StartCase& c = GetParam();
    if (c.type >= 0) {
        HX_Storage_SetItem("netmgr:type", Json::Value(c.type));
    }
    if (c.lastWifi != nullptr) {
        HX_Storage_SetItem("netmgr:last_wifi", Json::Value(c.lastWifi));
    }
    ASSERT_EQ(0, start());
    EXPECT_EQ(c.mode, NetMgr_GetNetworkType());
    onManager([&] {
        EXPECT_EQ("JP", g_netMgr->countryCode);
        EXPECT_EQ(c.loadedLastWifi, g_netMgr->lastWifi);
        EXPECT_EQ(c.checkTimer, g_netMgr->checkTimerId != 0);
        EXPECT_EQ(NET_STATUS_DISABLED, g_netMgr->connectStatus);
        EXPECT_FALSE(g_netMgr->wifiConnected || g_netMgr->ethernetConnected || g_netMgr->backgroundConnect);
    });
    std::vector<guint> timers = timerRequests().values();
    EXPECT_EQ(c.checkTimer ? 1u : 0u, std::count(timers.begin(), timers.end(), 10000u));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NetMgrStartTest,
    ::testing::Values(StartCase{"EmptyStore", -1, nullptr, NET_TYPE_ETHERNET, "", false},
                      StartCase{"WifiWithEmptyLastWifi", 1, "", NET_TYPE_WIFI, "", true},
                      StartCase{"WifiWithLastWifi", 1, "/net/connman/service/home", NET_TYPE_WIFI,
                                "/net/connman/service/home", true},
                      StartCase{"WifiWithoutLastWifiKey", 1, nullptr, NET_TYPE_WIFI, "", false},
                      StartCase{"EthernetWithLastWifi", 0, "/net/connman/service/home", NET_TYPE_ETHERNET,
                                "/net/connman/service/home", false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(NetMgrTest, SettingsFileIsReadAtStartAndRewrittenWhole) {
    // What an earlier run of the host left behind.
    std::string file = m_root.write(
        "/data/settings.json", "{\"netmgr:type\": 1, \"netmgr:last_wifi\": \"/net/connman/service/home\"}\n");
    ASSERT_EQ(0, HX_Storage_OpenFile(file));
    ASSERT_TRUE(startFake());
    ASSERT_EQ(0, start());
    EXPECT_EQ(NET_TYPE_WIFI, NetMgr_GetNetworkType());
    EXPECT_EQ("/net/connman/service/home", get<std::string>([] { return g_netMgr->lastWifi; }));
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiEnabled; }));
    EXPECT_TRUE(NetMgr_EnableEthernet());
    EXPECT_EQ("{\n  \"netmgr:last_wifi\" : \"/net/connman/service/home\",\n  \"netmgr:type\" : 0\n}\n",
              m_root.read("/data/settings.json"));
    EXPECT_TRUE(NetMgr_ResetDB());
    EXPECT_EQ("{}\n", m_root.read("/data/settings.json"));
    // A file that is not a JSON object is refused and the store left alone.
    m_root.write("/data/broken.json", "[1, 2]");
    EXPECT_EQ(-1, HX_Storage_OpenFile(m_root.path("/data/broken.json")));
}

TEST_F(NetMgrTest, SecondStartIsRefusedAndKeepsTheFirstCallback) {
    ASSERT_TRUE(startFake());
    ASSERT_EQ(0, start());
    static vyrtest::Recorder<int> second;
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(-1, NetMgr_StartRoutine([](NetMgrEvent event, void*) {
        second.add(event);
        return 0;
    }));
    EXPECT_NE(std::string::npos, err.finish().find("[NETMGR][Info][NetMgr_StartRoutine:"));
    // Powering Wi-Fi off reaches the first callback only.
    EXPECT_TRUE(waitUntil([] { return connman_technology_is_enabled(kWifiTechnology) == 1; }));
    EXPECT_TRUE(NetMgr_DisableWifi());
    EXPECT_TRUE(waitEvent(NET_EVENT_WIFI_DISABLED));
    EXPECT_EQ(0u, second.size());
}

TEST_F(NetMgrTest, SecondStartLogsItsLine) {
    ASSERT_EQ(0, start());
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(-1, start());
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("]## NetMgr already init\n")) << text;
}

TEST_F(NetMgrTest, PostedCallsAnswerAtOnceWhenNeverStarted) {
    EXPECT_FALSE(NetMgr_EnableWifi());
    EXPECT_FALSE(NetMgr_GetWifiEnable());
    EXPECT_EQ(0, NetMgr_GetWifiListCount());
    EXPECT_EQ(nullptr, NetMgr_GetWifiList());
    EXPECT_EQ(NET_STATUS_DISABLED, NetMgr_GetNetworkStatus(NET_TYPE_WIFI));
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
    EXPECT_EQ("", getHideWifiPath(2));
    EXPECT_FALSE(NetMgr_ScanP2P());
}

TEST_F(NetMgrTest, PostedCallsAnswerWhenTheClientCannotStart) {
    // Another process holds the manager's session-bus name.
    vyrtest::BusPeer holder;
    ASSERT_TRUE(holder.connect());
    ASSERT_EQ(DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER, holder.requestName("net.connman.ConnmanUI"));
    vyrtest::CaptureFd err(2);
    ASSERT_EQ(0, start());
    // The calls run on a thread of their own so that a hang shows as a
    // failed wait, not as a stuck test.
    vyrtest::Gate done;
    std::vector<int> results;
    std::thread caller([&] {
        for (int i = 0; i < 3; ++i) {  // before and after the thread gave up
            results.push_back(NetMgr_EnableEthernet() ? 1 : 0);
            results.push_back(NetMgr_GetWifiListCount());
            NetWifiList* list = NetMgr_GetWifiList();
            results.push_back(list != nullptr ? 1 : 0);
            delete list;
            results.push_back(NetMgr_GetNetworkStatus(NET_TYPE_ETHERNET));
        }
        done.open();
    });
    bool returned = done.wait(vyrtest::kWaitMs);
    if (!returned) {
        ADD_FAILURE() << "posted calls hang without a manager loop";
        std::_Exit(1);
    }
    caller.join();
    EXPECT_EQ(std::vector<int>(12, 0), results);
    // The caller-thread functions still answer from the record.
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
    EXPECT_TRUE(NetMgr_setWifiChannelRange("de"));
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("[NETMGR][Error][_netmgr_main_routine:")) << text;
    EXPECT_NE(std::string::npos, text.find("]## connman_interface_init failed\n")) << text;
}

TEST_F(NetMgrTest, PostedCallFromTheEventCallbackRunsInline) {
    static vyrtest::Recorder<int> inside;
    g_onEvent = [](NetMgrEvent event, void*) {
        if (event == NET_EVENT_WIFI_ENABLED) {
            inside.add(NetMgr_GetWifiEnable() ? 1 : 0);
            inside.add(NetMgr_GetNetworkStatus(NET_TYPE_WIFI));
        }
    };
    ASSERT_TRUE(startFake());
    ASSERT_EQ(0, start());
    ASSERT_TRUE(inside.waitCount(2));
    EXPECT_EQ(1, inside.values()[0]);
    EXPECT_EQ(NET_STATUS_ENABLED, inside.values()[1]);
    // The loop still runs.
    EXPECT_TRUE(NetMgr_GetWifiEnable());
    g_onEvent = nullptr;
}

}  // namespace
}  // namespace nettest
