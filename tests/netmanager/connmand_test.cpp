// The ConnMan client against a real connmand in a private network namespace,
// with an Ethernet link to a DHCP server (root; skipped elsewhere).
#include <arpa/inet.h>

#include "client_fixture.h"
#include "connmand_harness.h"

namespace nettest {
namespace {

constexpr const char* kEthernet = "/net/connman/technology/ethernet";
constexpr int kNetworkWaitMs = 60000;

std::string str(const char* s) {
    return s != nullptr ? s : "(null)";
}

bool inRange(const char* address) {
    in_addr a{}, lo{}, hi{};
    if (address == nullptr || inet_pton(AF_INET, address, &a) != 1) {
        return false;
    }
    inet_pton(AF_INET, ConnmandHarness::kRangeStart, &lo);
    inet_pton(AF_INET, ConnmandHarness::kRangeEnd, &hi);
    return ntohl(a.s_addr) >= ntohl(lo.s_addr) && ntohl(a.s_addr) <= ntohl(hi.s_addr);
}

class ConnmandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why = ConnmandHarness::unavailable();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
        events().clear();
        ASSERT_TRUE(m_bus.start());
        ASSERT_TRUE(m_daemon.start(m_bus.address()));
        m_loop.reset(new DefaultLoop());
    }
    void TearDown() override {
        if (m_loop) {
            m_loop->run([] {
                connman_service_finalize();
                connman_technology_finalize();
                connman_manager_finalize();
                connman_interface_finalize();
            });
            m_loop.reset();
        }
        if (HasFailure()) {
            std::fprintf(stderr, "%s\n", m_daemon.log().c_str());
        }
        m_daemon.stop();
    }

    // The client brought up on the daemon, and its Ethernet service once ready.
    std::string readyEthernetService() {
        m_loop->run([] { EXPECT_EQ(0, connman_interface_init(onConnected, onDisconnected, nullptr)); });
        if (!events().waitFor([](const std::string& e) { return e == "connected"; }, kNetworkWaitMs)) {
            ADD_FAILURE() << "connmand did not take its name";
            return "";
        }
        // The technology reports Connected once its service is up.
        bool connected = waitUntil([] { return connman_technology_is_connected(kEthernet) == 1; });
        EXPECT_TRUE(connected) << "the Ethernet service did not come up";
        if (!connected) {
            return "";
        }
        return refreshAndFindEthernet();
    }

    std::string refreshAndFindEthernet() {
        events().clear();
        m_loop->run([] {
            connman_service_refresh_services_list([](void*, void*) { events().add("refresh"); }, nullptr,
                                                  nullptr);
        });
        EXPECT_TRUE(events().waitFor([](const std::string& e) { return e == "refresh"; }));
        return m_loop->get<std::string>([] {
            std::string found;
            GSList* list = connman_service_get_services();
            for (GSList* item = list; item != nullptr; item = item->next) {
                const char* path = static_cast<const char*>(item->data);
                if (g_strcmp0(connman_service_get_type(path), "ethernet") == 0) {
                    found = path;
                }
            }
            g_slist_free(list);
            return found;
        });
    }

    // Waits until `check`, run on the loop, holds; it is checked again after
    // every notification of the client.
    bool waitUntil(const std::function<bool()>& check) {
        long long deadline = vyrtest::nowMs() + kNetworkWaitMs;
        for (;;) {
            size_t seen = events().size();
            if (m_loop->get<bool>(check)) {
                return true;
            }
            long long left = deadline - vyrtest::nowMs();
            if (left <= 0 || !events().waitCount(seen + 1, static_cast<int>(left))) {
                return m_loop->get<bool>(check);
            }
        }
    }
    bool waitState(const std::string& path, const std::function<bool(int)>& pred) {
        return waitUntil([&] { return pred(connman_service_get_state(path.c_str())); });
    }

    vyrtest::PrivateBus m_bus;
    ConnmandHarness m_daemon;
    std::unique_ptr<DefaultLoop> m_loop;
};

TEST_F(ConnmandTest, EthernetComesUpWithTheDhcpLease) {
    std::string path = readyEthernetService();
    ASSERT_FALSE(path.empty());
    m_loop->run([&] {
        const char* p = path.c_str();
        EXPECT_EQ(1, connman_technology_is_enabled(kEthernet)) << "Ethernet is powered";
        EXPECT_EQ(CUI_STATE_READY, connman_service_get_state(p));
        const cui_ipv4* ipv4 = connman_service_get_ipv4(p);
        ASSERT_NE(nullptr, ipv4);
        EXPECT_STREQ("dhcp", ipv4->method);
        EXPECT_TRUE(inRange(ipv4->address)) << str(ipv4->address);
        EXPECT_STREQ(ConnmandHarness::kRouter, ipv4->gateway);
        EXPECT_STREQ(ConnmandHarness::kRouter, connman_service_get_nameservers(p));
        const cui_ethernet* ethernet = connman_service_get_ethernet(p);
        ASSERT_NE(nullptr, ethernet);
        EXPECT_STREQ(ConnmandHarness::kTvLink, ethernet->interface);
    });
}

TEST_F(ConnmandTest, DisconnectAndConnectAgain) {
    std::string path = readyEthernetService();
    ASSERT_FALSE(path.empty());
    static auto reply = [](DBusMessageIter*, int error, const char* message, void*) {
        events().add("reply:" + std::to_string(error) + ":" + str(message));
    };
    events().clear();
    m_loop->run([&] { EXPECT_EQ(0, connman_service_disconnect_cb(path.c_str(), reply, nullptr)); });
    ASSERT_TRUE(events().waitFor([](const std::string& e) { return e == "reply:0:(null)"; }, kNetworkWaitMs));
    ASSERT_TRUE(
        waitState(path, [](int state) { return state != CUI_STATE_READY && state != CUI_STATE_ONLINE; }));

    events().clear();
    m_loop->run([&] { EXPECT_EQ(0, connman_service_connect_cb(path.c_str(), reply, nullptr)); });
    ASSERT_TRUE(
        events().waitFor([](const std::string& e) { return e.rfind("reply:", 0) == 0; }, kNetworkWaitMs));
    EXPECT_TRUE(sawEvent("reply:0:(null)"));
    ASSERT_TRUE(waitState(path, [](int state) { return state == CUI_STATE_READY; }));
}

TEST_F(ConnmandTest, ManualIpv4ConfigurationIsWrittenAndReadBack) {
    std::string path = readyEthernetService();
    ASSERT_FALSE(path.empty());
    events().clear();
    m_loop->run([&] {
        cui_ipv4 manual = {const_cast<char*>("manual"), const_cast<char*>("10.231.77.20"),
                           const_cast<char*>("255.255.255.0"), const_cast<char*>(ConnmandHarness::kRouter)};
        EXPECT_EQ(0, connman_service_set_ipv4_config(path.c_str(), &manual));
    });
    std::string configured = "service:" + path + ":IPv4.Configuration";
    ASSERT_TRUE(events().waitFor([&](const std::string& e) { return e == configured; }, kNetworkWaitMs));
    m_loop->run([&] {
        const cui_ipv4* config = connman_service_get_ipv4_config(path.c_str());
        ASSERT_NE(nullptr, config);
        EXPECT_STREQ("manual", config->method);
        EXPECT_STREQ("10.231.77.20", config->address);
        EXPECT_STREQ("255.255.255.0", config->netmask);
    });
    ASSERT_TRUE(waitUntil([&] {
        const cui_ipv4* ipv4 = connman_service_get_ipv4(path.c_str());
        return ipv4 != nullptr && g_strcmp0(ipv4->address, "10.231.77.20") == 0;
    })) << "the daemon applies the address";
}

}  // namespace
}  // namespace nettest
