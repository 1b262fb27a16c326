// Connecting against the fake ConnMan: passphrase questions, wrong keys and
// the fall-back to the last Wi-Fi, the mode switches and forgetting a
// service.
#include "netmgr_fixture.h"
#include "vyrtest/capture.h"
#include "vyrutils/hx_storage.h"

namespace nettest {
namespace {

constexpr const char* kServiceCalls = "type='method_call',interface='net.connman.Service'";
constexpr const char* kAgentReplies = "type='signal',member='AgentReplied'";

bool isCall(DBusMessage* m, const std::string& member, const std::string& path) {
    return dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL &&
           member == dbus_message_get_member(m) && path == dbus_message_get_path(m);
}

size_t countCalls(vyrtest::BusMonitor& monitor, const std::string& member, const std::string& path) {
    size_t n = 0;
    for (DBusMessage* m : monitor.messages()) {
        n += isCall(m, member, path) ? 1 : 0;
    }
    return n;
}

// Asks the agent for the passphrase of `path`, from the fake.
vyrtest::ArgsBuilder passphraseRequest(const std::string& path) {
    return [path](DBusMessageIter* iter) {
        const char* p = path.c_str();
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &p);
        DBusMessageIter fields;
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &fields);
        dictProp("Passphrase", {{"Type", "psk"}, {"Requirement", "mandatory"}})(&fields);
        dbus_message_iter_close_container(iter, &fields);
    };
}

vyrtest::ArgsBuilder errorReport(const std::string& path, const char* error) {
    return [path, error](DBusMessageIter* iter) {
        const char* p = path.c_str();
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &p);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &error);
    };
}

class NetMgrConnectTest : public NetMgrTest {
protected:
    void SetUp() override {
        NetMgrTest::SetUp();
        ASSERT_TRUE(startFake());
    }
    // The technology reports Connected, and the service its addresses.
    void completeConnection(const std::string& path, const char* technology) {
        ASSERT_TRUE(m_fake.changeProperties(technology, boolProp("Connected", true, true)));
        ASSERT_TRUE(m_fake.changeProperties(
            path,
            pairs({stringProp("State", "ready", true),
                   dictProp("IPv4",
                            {{"Method", "dhcp"},
                             {"Address", "10.231.77.60"},
                             {"Netmask", "255.255.255.0"},
                             {"Gateway", "10.231.77.1"}},
                            true),
                   stringsProp("Nameservers", {"10.231.77.1", "10.231.77.2"}, true),
                   dictProp("Ethernet", {{"Interface", "wlan0"}, {"Address", "02:00:00:00:00:01"}}, true)})));
    }
};

TEST_F(NetMgrConnectTest, PassphraseQuestionGoesToTheHostAndItsAnswerToConnman) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    std::string other = addWifi("other");
    startAndWaitForList(2);
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({kServiceCalls, kAgentReplies}));

    ASSERT_TRUE(NetMgr_ConnectWifi(home));
    EXPECT_EQ(NET_STATUS_CONNECTING, get<NetStatus>([] { return g_netMgr->connectStatus; }));
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return isCall(m, "Connect", home); }));
    ASSERT_TRUE(m_fake.mock("AgentRequestInput", passphraseRequest(home)));
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_INPUT_REQUIRED));
    NetEvent asked = netEvents().values().back();
    for (const NetEvent& e : netEvents().values()) {
        if (e.event == NET_EVENT_WIFI_INPUT_REQUIRED) asked = e;
    }
    EXPECT_EQ(home, asked.path);
    EXPECT_FALSE(asked.hidden);

    EXPECT_FALSE(NetMgr_SetWifiPassword(other, "not-this-one"));
    EXPECT_TRUE(NetMgr_SetWifiPassword(home, "correct horse"));
    vyrtest::Message reply = monitor.waitFor([](DBusMessage* m) {
        return dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_SIGNAL &&
               std::string("AgentReplied") == dbus_message_get_member(m);
    });
    ASSERT_TRUE(reply);
    EXPECT_EQ((std::vector<std::string>{"RequestInput", "", "Passphrase", "correct horse"}), reply.strings());

    completeConnection(home, vyrtest::ConnmanFake::kWifi);
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_CONNECTED));
    EXPECT_EQ(home, storedString("netmgr:last_wifi"));
    NetConnInfo info;
    EXPECT_TRUE(NetMgr_GetCurrentConnInfoInternel(&info));
    EXPECT_EQ(NET_TYPE_WIFI, info.type);
    EXPECT_EQ("home", info.name);
    EXPECT_EQ("10.231.77.60", info.ipv4Address);
    EXPECT_EQ("10.231.77.1", info.dns1);
    EXPECT_EQ("10.231.77.2", info.dns2);
    EXPECT_EQ("02:00:00:00:00:01", info.mac);
}

// Text from the host that is not UTF-8 (a Latin-1 keyboard, say) is refused
// before it reaches libdbus, which would abort the process; the question
// stays open for a valid answer.
TEST_F(NetMgrConnectTest, TextThatIsNotUtf8IsRefusedAndTheManagerGoesOn) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    std::string wired = addEthernet("wired");
    startAndWaitForList(1);
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({kServiceCalls, kAgentReplies}));
    ASSERT_TRUE(NetMgr_ConnectWifi(home));
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return isCall(m, "Connect", home); }));
    ASSERT_TRUE(m_fake.mock("AgentRequestInput", passphraseRequest(home)));
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_INPUT_REQUIRED));

    const std::string latin1 = "caf\xe9";
    EXPECT_FALSE(NetMgr_SetWifiPassword(home, latin1));
    EXPECT_FALSE(NetMgr_SetWifiPassword(home, std::string("ab\0cd", 5))) << "a NUL would cut the text";
    EXPECT_FALSE(NetMgr_SetHideWifiSsidAndPassword(home, latin1, "correct horse"));
    EXPECT_FALSE(NetMgr_SetHideWifiSsidAndPassword(home, "home", latin1));
    NetIPv4Config manual;
    manual.method = "manual";
    manual.address = "10.231.77.2\xe9";
    manual.netmask = "255.255.255.0";
    manual.gateway = "10.231.77.1";
    EXPECT_FALSE(NetMgr_SetIPv4Config(&manual));
    manual.address = "10.231.77.20";
    manual.dns1 = latin1;
    EXPECT_FALSE(NetMgr_SetIPv4Config(&manual));
    NetIPv6Config six;
    six.method = "manual";
    six.address = latin1;
    EXPECT_FALSE(NetMgr_SetIPv6Config(&six));

    EXPECT_TRUE(NetMgr_SetWifiPassword(home, "correct horse"));
    vyrtest::Message reply = monitor.waitFor([](DBusMessage* m) {
        return dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_SIGNAL &&
               std::string("AgentReplied") == dbus_message_get_member(m);
    });
    ASSERT_TRUE(reply);
    EXPECT_EQ((std::vector<std::string>{"RequestInput", "", "Passphrase", "correct horse"}), reply.strings());
    EXPECT_EQ(0u, countCalls(monitor, "SetProperty", wired))
        << "nothing of the refused configurations was sent";
}

TEST_F(NetMgrConnectTest, WrongKeyRemovesTheServiceAndFallsBackToTheLastWifi) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    std::string other = addWifi("other");
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value(home));
    // connmand answers a Connect it is still working on with "In progress".
    ASSERT_TRUE(m_fake.failMethod(other, "net.connman.Service", "Connect", "", "net.connman.Error.InProgress",
                                  "In progress"));
    startAndWaitForList(2);
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({kServiceCalls}));
    vyrtest::CaptureFd err(2);

    ASSERT_TRUE(NetMgr_ConnectWifi(other));
    ASSERT_TRUE(waitUntil([] { return g_netMgr->connectStatus == NET_STATUS_DISCONNECTED; }));
    EXPECT_EQ(0u, countCalls(monitor, "Connect", home)) << "an in-progress error is no failure";

    ASSERT_TRUE(m_fake.mock("AgentReportError", errorReport(other, "invalid-key")));
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_INVALID_KEY));
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return isCall(m, "Remove", other); }));
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return isCall(m, "Connect", home); }));
    EXPECT_TRUE(get<bool>([] { return g_netMgr->backgroundConnect; }));

    // The background connect needs a passphrase: it is given up and the
    // last Wi-Fi forgotten.
    ASSERT_TRUE(m_fake.mock("AgentRequestInput", passphraseRequest(home)));
    ASSERT_TRUE(waitUntil([] { return g_netMgr->lastWifi.empty(); }));
    EXPECT_EQ("", storedString("netmgr:last_wifi"));
    EXPECT_EQ(0u, countEvents(NET_EVENT_WIFI_INPUT_REQUIRED));
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("]invalid-key path is " + other + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("]## omit bg connect\n")) << text;
}

TEST_F(NetMgrConnectTest, ConnectingAConnectedServiceAnnouncesItAtOnce) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home", 60, "psk", "online");
    startAndWaitForList(1);
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({kServiceCalls, "type='method_call',interface='org.freedesktop.DBus.Mock'"}));
    netEvents().clear();
    ASSERT_TRUE(NetMgr_ConnectWifi(home));
    // Raised inside the posted call.
    EXPECT_EQ(1u, countEvents(NET_EVENT_WIFI_CONNECTED));
    // A call of the test's own after it: anything the manager sent is seen first.
    ASSERT_TRUE(m_fake.mock("AgentCancel"));
    ASSERT_TRUE(monitor.waitFor(
        [](DBusMessage* m) { return std::string("AgentCancel") == dbus_message_get_member(m); }));
    EXPECT_EQ(0u, countCalls(monitor, "Connect", home));
}

TEST_F(NetMgrConnectTest, WifiIsRefusedWhileEthernetIsConnected) {
    ASSERT_EQ(0, start());
    ASSERT_TRUE(m_fake.changeProperties(vyrtest::ConnmanFake::kEthernet, boolProp("Connected", true, true)));
    ASSERT_TRUE(waitUntil([] { return g_netMgr->ethernetConnected; }));
    vyrtest::CaptureFd err(2);
    EXPECT_FALSE(NetMgr_EnableWifi());
    std::string text = err.finish();
    EXPECT_NE(std::string::npos, text.find("][switch_wifi:")) << text;
    EXPECT_NE(std::string::npos, text.find("]omit witch wifi for ethernet connected\n")) << text;
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
}

TEST_F(NetMgrConnectTest, EthernetModeSwitchesWifiOffAndIsStored) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([] { return g_netMgr->wifiEnabled; }));
    EXPECT_TRUE(NetMgr_EnableEthernet());
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_DISABLED));
    EXPECT_FALSE(NetMgr_GetWifiEnable());
    EXPECT_EQ(NET_TYPE_ETHERNET, NetMgr_GetNetworkType());
    Json::Value type;
    ASSERT_TRUE(HX_Storage_GetItem("netmgr:type", &type));
    EXPECT_EQ(Json::Value(0), type);
}

TEST_F(NetMgrConnectTest, DismissRemovesTheServiceAndForgetsTheLastWifi) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    std::string home = addWifi("home");
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value(home));
    startAndWaitForList(1);
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({kServiceCalls}));
    EXPECT_TRUE(NetMgr_DismissWifi(home));
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) { return isCall(m, "Remove", home); }));
    EXPECT_EQ("", storedString("netmgr:last_wifi"));
    EXPECT_EQ("", get<std::string>([] { return g_netMgr->lastWifi; }));
}

}  // namespace
}  // namespace nettest
