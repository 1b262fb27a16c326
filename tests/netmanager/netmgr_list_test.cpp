// Against the fake ConnMan: the reconnect and connected timers, the Wi-Fi
// list and its hidden networks, IPv6 settings, P2P, the factory functions
// and the settings reset.
#include <algorithm>

#include "netmgr_fixture.h"
#include "vyrtest/capture.h"
#include "vyrutils/hx_storage.h"

namespace nettest {
namespace {

class NetMgrListTest : public NetMgrTest {
protected:
    void SetUp() override {
        NetMgrTest::SetUp();
        ASSERT_TRUE(startFake());
    }
    void connectTechnology(const char* technology, bool connected) {
        ASSERT_TRUE(m_fake.changeProperties(technology, boolProp("Connected", connected, true)));
    }
};

TEST_F(NetMgrListTest, LostWifiIsReconnectedAndPolledEveryFiveSeconds) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value(home));
    startAndWaitForList(1);
    connectTechnology(vyrtest::ConnmanFake::kWifi, true);
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiConnectSeen; }));
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='net.connman.Service',member='Connect'"}));
    timerRequests().clear();
    netEvents().clear();

    connectTechnology(vyrtest::ConnmanFake::kWifi, false);
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_DISCONNECTED));
    for (const NetEvent& e : netEvents().values()) {
        if (e.event == NET_EVENT_WIFI_DISCONNECTED) {
            EXPECT_EQ(-1, e.flag) << "a loss with the reconnect armed carries no data";
        }
    }
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return home == dbus_message_get_path(m); }));
    EXPECT_TRUE(timerRequests().waitFor([](guint ms) { return ms == 5000; }));
    EXPECT_TRUE(get<bool>([] { return g_netMgr->checkTimerId != 0 && g_netMgr->backgroundConnect; }));
}

TEST_F(NetMgrListTest, HostDisconnectDisarmsTheReconnect) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home", 50, "psk", "online");
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value(home));
    startAndWaitForList(1);
    connectTechnology(vyrtest::ConnmanFake::kWifi, true);
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiConnectSeen; }));
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='net.connman.Service'"}));
    EXPECT_TRUE(NetMgr_DisconnectWifi());
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) {
        return home == dbus_message_get_path(m) && std::string("Disconnect") == dbus_message_get_member(m);
    }));
    netEvents().clear();
    connectTechnology(vyrtest::ConnmanFake::kWifi, false);
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_DISCONNECTED));
    for (const NetEvent& e : netEvents().values()) {
        if (e.event == NET_EVENT_WIFI_DISCONNECTED) {
            EXPECT_EQ(0, e.flag) << "a loss the host asked for carries false";
        }
    }
    EXPECT_EQ(NET_STATUS_DISCONNECTED, get<NetStatus>([] { return g_netMgr->connectStatus; }));
    for (DBusMessage* m : monitor.messages()) {
        EXPECT_STRNE("Connect", dbus_message_get_member(m));
    }
}

TEST_F(NetMgrListTest, ConnectedTimerGivesUpAfterThirtyTicks) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    // The connected timers are driven by hand here.
    netmgr::setTimerHook([](guint ms) {
        timerRequests().add(ms);
        return ms == 1000 ? 3600 * 1000 : ms / kTimeScale;
    });
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiEnabled; }));
    connectTechnology(vyrtest::ConnmanFake::kWifi, true);
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiConnected; }));
    EXPECT_TRUE(timerRequests().waitFor([](guint ms) { return ms == 1000; }));
    std::vector<int> results;
    onManager([&] {
        for (int i = 0; i < 31; ++i) {
            results.push_back(netmgr::connected_timer_cb(nullptr));
            if (!results.back()) break;
        }
    });
    EXPECT_EQ(30u, results.size());
    EXPECT_EQ(29, std::count(results.begin(), results.end(), TRUE));
    EXPECT_EQ(0, get<int>([] { return g_netMgr->doTimerCount; }));
    EXPECT_EQ(0u, countEvents(NET_EVENT_WIFI_CONNECTED));
}

TEST_F(NetMgrListTest, ListHoldsWlanServicesAndTheLaterHiddenPskWins) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    addEthernet("ethernet_0200000000ee_cable");
    std::string home = addWifi("wifi_home_managed_psk", 80);
    std::string direct =
        m_fake.addService("p2p_peer_managed_psk", pairs({dictProp("Ethernet", {{"Interface", "p2p0"}})}));
    std::string hiddenA = addWifi("wifi_aa_hidden_managed_psk", 30);
    std::string hiddenOpen = addWifi("wifi_bb_hidden_managed_none", 30, "none");
    std::string hiddenB = addWifi("wifi_cc_hidden_managed_psk", 20);
    ASSERT_FALSE(direct.empty());
    startAndWaitForList(4);
    NetWifiList* list = NetMgr_GetWifiList();
    NetWifiList* again = NetMgr_GetWifiListInternel();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, again);
    EXPECT_NE(list, again);
    std::vector<std::string> paths;
    for (const NetWifiInfo& info : *list) {
        paths.push_back(info.path);
        EXPECT_FALSE(info.hidden);
    }
    EXPECT_EQ((std::vector<std::string>{home, hiddenA, hiddenOpen, hiddenB}), paths);
    EXPECT_EQ(80, list->front().strength);
    EXPECT_EQ("psk", list->front().security);
    delete list;
    delete again;
    EXPECT_EQ(4, NetMgr_GetWifiListCount());
    EXPECT_EQ(hiddenB, getHideWifiPath(2));
    EXPECT_EQ(getHideWifiPath(2), getHideWifiPath(5));
    EXPECT_EQ(hiddenOpen, getHideWifiPath(0));
    EXPECT_EQ("", getHideWifiPath(1));
}

TEST_F(NetMgrListTest, ScanInEthernetModeIsRefused) {
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return g_netMgr->ethernetEnabled; }));
    EXPECT_FALSE(NetMgr_ScanWifi());
    EXPECT_EQ(NET_STATUS_ENABLED, NetMgr_GetNetworkStatus(NET_TYPE_P2P));
}

TEST_F(NetMgrListTest, Ipv6OffIsStoredAndThenNotAsked) {
    addEthernet("ethernet_0200000000ee_cable");
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return !netmgr::getEthernetService().empty(); }));
    NetIPv6Config automatic;
    automatic.method = "auto";
    automatic.privacy = "prefered";
    ASSERT_TRUE(NetMgr_SetIPv6Config(&automatic));
    Json::Value stored;
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:ipv6_enable", &stored));
    EXPECT_EQ(Json::Value(true), stored);
    NetIPv6Config read;
    EXPECT_TRUE(waitUntil([&] {
        const cui_ipv6* c = connman_service_get_ipv6_config(netmgr::getEthernetService().c_str());
        return c != nullptr && g_strcmp0(c->privacy, "prefered") == 0;
    }));
    EXPECT_TRUE(NetMgr_GetIPv6Config(&read));
    EXPECT_EQ("auto", read.method);

    NetIPv6Config off;
    off.method = "off";
    ASSERT_TRUE(NetMgr_SetIPv6Config(&off));
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:ipv6_enable", &stored));
    EXPECT_EQ(Json::Value(false), stored);
    // Answered from the setting alone, even with no manager loop to ask.
    NetIPv6Config untouched;
    untouched.method = "left alone";
    EXPECT_FALSE(NetMgr_GetIPv6Config(&untouched));
    EXPECT_EQ("left alone", untouched.method);

    NetIPv6Config bad;
    bad.method = "static";
    EXPECT_FALSE(NetMgr_SetIPv6Config(&bad));
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:ipv6_enable", &stored));
    EXPECT_EQ(Json::Value(false), stored) << "a refused method stores nothing";
}

TEST_F(NetMgrListTest, FactoryStrengthSeventyIsStrongSixtyNineIsNot) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    addWifi("weak", 69);
    startAndWaitForList(1);
    EXPECT_FALSE(NetMgr_Factory_Wifi_test());
    EXPECT_EQ(3000u, sleeps().values().at(0));
    addWifi("strong", 70);
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiList.size() == 2; }));
    EXPECT_TRUE(NetMgr_Factory_Wifi_test());
}

TEST_F(NetMgrListTest, LinkTestForTheConnectedNameNeedsNoScan) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    startAndWaitForList(1);
    connectTechnology(vyrtest::ConnmanFake::kWifi, true);
    ASSERT_TRUE(m_fake.changeProperties(home, stringProp("State", "ready", true)));
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiConnected && g_netMgr->curConnInfo.name == "home"; }));
    vyrtest::CaptureFd err(2);
    EXPECT_TRUE(NetMgr_Uart_Wifi_LinkTest("home"));
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("]ssid: home is already connect!\n")) << text;
    EXPECT_EQ(0u, sleeps().size());
}

TEST_F(NetMgrListTest, LinkTestForAnUnknownOrMissingName) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    addWifi("home");
    startAndWaitForList(1);
    vyrtest::CaptureFd err(2);
    EXPECT_FALSE(NetMgr_Uart_Wifi_LinkTest("elsewhere"));
    EXPECT_EQ(std::vector<uint32_t>{2000}, sleeps().values());
    EXPECT_FALSE(NetMgr_Uart_Wifi_LinkTest(nullptr));
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("[NETMGR][Warning][NetMgr_Uart_Wifi_LinkTest:")) << text;
    EXPECT_NE(std::string::npos, text.find("]can't find wifi ssid: elsewhere !\n")) << text;
    EXPECT_NE(std::string::npos, text.find("]target_name is null !\n")) << text;
    EXPECT_EQ(std::vector<uint32_t>{2000}, sleeps().values());
}

TEST_F(NetMgrListTest, LinkTestConnectsTheNamedNetwork) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    startAndWaitForList(1);
    // ConnMan reports the link once the manager asked for it.
    g_onSleep = [this](uint32_t ms) {
        if (ms == 100 && !get<bool>([] { return g_netMgr->wifiConnected; })) {
            m_fake.changeProperties(vyrtest::ConnmanFake::kWifi, boolProp("Connected", true, true));
            waitUntil([] { return g_netMgr->wifiConnected; });
        }
    };
    EXPECT_TRUE(NetMgr_Uart_Wifi_LinkTest("home"));
    g_onSleep = nullptr;
    EXPECT_EQ(2000u, sleeps().values().at(0));
}

TEST_F(NetMgrListTest, P2PKeepsTheFirstPreviousMode) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    ASSERT_TRUE(m_fake.mock("AddTechnology", [](DBusMessageIter* iter) {
        const char* kind = "p2p";
        const char* name = "P2P";
        dbus_bool_t powered = FALSE;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &kind);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &name);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_BOOLEAN, &powered);
    }));
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return connman_technology_get_type(kP2PTechnology) != nullptr; }));
    EXPECT_TRUE(NetMgr_EnableP2P());
    EXPECT_TRUE(NetMgr_EnableP2P());
    EXPECT_EQ(NET_TYPE_P2P, NetMgr_GetNetworkType());
    EXPECT_EQ(NET_TYPE_WIFI, get<NetType>([] { return g_netMgr->prevNetType; }));
    ASSERT_TRUE(waitUntil([] { return connman_technology_is_enabled(kP2PTechnology) == 1; }));
    Json::Value type;
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:type", &type));
    EXPECT_EQ(Json::Value(1), type) << "P2P is never stored";

    EXPECT_TRUE(NetMgr_DisableP2P(false));
    EXPECT_EQ(NET_TYPE_WIFI, NetMgr_GetNetworkType());
    ASSERT_TRUE(waitUntil([] { return connman_technology_is_enabled(kP2PTechnology) == 0; }));
}

TEST_F(NetMgrListTest, P2PDisableWithoutEnableSwitchesToEthernet) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiEnabled; }));
    EXPECT_TRUE(NetMgr_DisableP2P(true));
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_DISABLED));
    Json::Value type;
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:type", &type));
    EXPECT_EQ(Json::Value(0), type);
}

TEST_F(NetMgrListTest, ResetRemovesTheThreeKeys) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value("/net/connman/service/home"));
    HX_Storage_SetItem("netmgr:ipv6_enable", Json::Value(true));
    HX_Storage_SetItem("other:key", Json::Value(7));
    ASSERT_EQ(0, start());
    EXPECT_TRUE(NetMgr_ResetDB());
    EXPECT_FALSE(hasItem("netmgr:type"));
    EXPECT_FALSE(hasItem("netmgr:last_wifi"));
    EXPECT_FALSE(hasItem("netmgr:ipv6_enable"));
    EXPECT_TRUE(hasItem("other:key"));
    EXPECT_EQ(NET_TYPE_WIFI, NetMgr_GetNetworkType()) << "memory keeps its values";
}

}  // namespace
}  // namespace nettest
