// The network manager against a real connmand in a private network
// namespace, with its Ethernet link to a DHCP server (root; skipped
// elsewhere). Timers run at their real length here.
#include <arpa/inet.h>

#include "connmand_harness.h"
#include "netmgr_fixture.h"

namespace nettest {
namespace {

constexpr int kNetworkWaitMs = 60000;
constexpr const char* kTvMac = "02:00:0A:E7:4D:02";  // as connmand writes it

bool inRange(const std::string& address) {
    in_addr a{}, lo{}, hi{};
    if (inet_pton(AF_INET, address.c_str(), &a) != 1) {
        return false;
    }
    inet_pton(AF_INET, ConnmandHarness::kRangeStart, &lo);
    inet_pton(AF_INET, ConnmandHarness::kRangeEnd, &hi);
    return ntohl(a.s_addr) >= ntohl(lo.s_addr) && ntohl(a.s_addr) <= ntohl(hi.s_addr);
}

class NetMgrConnmandTest : public NetMgrTest {
protected:
    void SetUp() override {
        std::string why = ConnmandHarness::unavailable();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
        NetMgrTest::SetUp();
        netmgr::setTimerHook([](guint ms) { return ms; });
        ASSERT_TRUE(m_daemon.start(m_bus.address()));
    }
    void TearDown() override {
        if (HasFailure()) {
            std::fprintf(stderr, "%s\n", m_daemon.log().c_str());
        }
        parkManager();
        m_daemon.stop();
        NetMgrTest::TearDown();
    }
    // Ethernet mode up with its DHCP lease announced.
    void ethernetConnected() {
        ASSERT_EQ(0, start());
        ASSERT_TRUE(waitUntil([] { return g_netMgr->ethernetEnabled; }, kNetworkWaitMs));
        EXPECT_TRUE(NetMgr_EnableEthernet());
        ASSERT_TRUE(waitEvent(NET_EVENT_ETHERNET_CONNECTED, kNetworkWaitMs));
    }

    ConnmandHarness m_daemon;
};

TEST_F(NetMgrConnmandTest, EthernetConnectsWithItsLease) {
    ethernetConnected();
    NetConnInfo info;
    EXPECT_TRUE(NetMgr_GetCurrentConnInfo(&info));
    EXPECT_EQ(NET_TYPE_ETHERNET, info.type);
    EXPECT_TRUE(inRange(info.ipv4Address)) << info.ipv4Address;
    EXPECT_EQ("255.255.255.0", info.ipv4Netmask);
    EXPECT_EQ(ConnmandHarness::kRouter, info.ipv4Gateway);
    EXPECT_EQ(ConnmandHarness::kRouter, info.dns1);
    EXPECT_EQ(kTvMac, info.mac);
    EXPECT_EQ(NET_STATUS_CONNECTED, NetMgr_GetNetworkStatus(NET_TYPE_ETHERNET));
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
}

TEST_F(NetMgrConnmandTest, ManualAddressWithOneNameServerThenDhcpAgain) {
    ethernetConnected();
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='net.connman.Service',member='SetProperty'"}));
    NetIPv4Config manual;
    manual.method = "manual";
    manual.address = "10.231.77.20";
    manual.netmask = "255.255.255.0";
    manual.gateway = ConnmandHarness::kRouter;
    manual.dns1 = "10.231.77.1";
    ASSERT_TRUE(NetMgr_SetIPv4Config(&manual));
    vyrtest::Message servers = monitor.waitFor([](DBusMessage* m) {
        vyrtest::Message copy(dbus_message_ref(m));
        std::vector<std::string> s = copy.strings();
        return !s.empty() && s[0] == "Nameservers.Configuration";
    });
    ASSERT_TRUE(servers);
    EXPECT_EQ((std::vector<std::string>{"Nameservers.Configuration", "10.231.77.1"}), servers.strings());
    ASSERT_TRUE(
        waitUntil([] { return g_netMgr->curConnInfo.ipv4Address == "10.231.77.20"; }, kNetworkWaitMs));
    // The client takes one call per property at a time: both calls are
    // answered (connmand answers after its signals) before the next ones.
    ASSERT_TRUE(waitUntil(
        [] {
            return g_strcmp0(connman_service_get_nameservers_config(netmgr::getEthernetService().c_str()),
                             "10.231.77.1") == 0;
        },
        kNetworkWaitMs));
    settle();
    NetIPv4Config read;
    EXPECT_TRUE(NetMgr_GetIPv4Config(&read));
    EXPECT_EQ("manual", read.method);
    EXPECT_EQ("10.231.77.20", read.address);
    EXPECT_EQ("10.231.77.1", read.dns1);

    NetIPv4Config dhcp;
    dhcp.method = "dhcp";
    ASSERT_TRUE(NetMgr_SetIPv4Config(&dhcp));
    EXPECT_TRUE(waitUntil([] { return inRange(g_netMgr->curConnInfo.ipv4Address); }, kNetworkWaitMs))
        << get<std::string>([] { return g_netMgr->curConnInfo.ipv4Address; });
}

TEST_F(NetMgrConnmandTest, NetworkEnableFlipsOfflineMode) {
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return g_netMgr->ethernetEnabled; }, kNetworkWaitMs));
    EXPECT_TRUE(NetMgr_GetNetworkEnable());
    EXPECT_TRUE(NetMgr_SetNetworkEnable(false));
    EXPECT_TRUE(waitUntil([] { return connman_manager_get_offlinemode() == 1; }, kNetworkWaitMs));
    EXPECT_FALSE(NetMgr_GetNetworkEnable());
    EXPECT_TRUE(NetMgr_SetNetworkEnable(true));
    EXPECT_TRUE(waitUntil([] { return connman_manager_get_offlinemode() == 0; }, kNetworkWaitMs));
    EXPECT_TRUE(NetMgr_GetNetworkEnable());
}

TEST_F(NetMgrConnmandTest, PeerLinkDownDisconnectsEthernet) {
    ethernetConnected();
    ASSERT_TRUE(m_daemon.setPeerLink(false));
    EXPECT_TRUE(waitEvent(NET_EVENT_ETHERNET_DISCONNECTED, kNetworkWaitMs));
    EXPECT_EQ(NET_STATUS_ENABLED, NetMgr_GetNetworkStatus(NET_TYPE_ETHERNET));
}

}  // namespace
}  // namespace nettest
