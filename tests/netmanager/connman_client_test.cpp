// The ConnMan client's connection, manager, technologies and services
// against the fake daemon.
#include <unistd.h>

#include "client_fixture.h"
#include "client_internal.h"
#include "vyrtest/capture.h"

namespace nettest {
namespace {

using vyrtest::ConnmanFake;

const char* const kEthernet = ConnmanFake::kEthernet;
const char* const kWifi = ConnmanFake::kWifi;

std::string str(const char* s) {
    return s != nullptr ? s : "(null)";
}

// Method calls the client sends to the daemon, as the bus routes them.
class CallMonitor {
public:
    bool start() { return m_monitor.start({"type='method_call',destination='net.connman'"}); }
    // Waits for a call of `member` on `path` and counts those of `member` before it.
    size_t waitCall(const std::string& member, const std::string& path) {
        vyrtest::Message found = m_monitor.waitFor([&](DBusMessage* msg) {
            return member == str(dbus_message_get_member(msg)) && path == str(dbus_message_get_path(msg));
        });
        EXPECT_TRUE(found) << member << " on " << path;
        return count(member);
    }
    // Waits until `n` calls of `member` went by; true when they did.
    bool waitCount(const std::string& member, size_t n) {
        size_t seen = 0;
        return static_cast<bool>(m_monitor.waitFor([&](DBusMessage* msg) {
            seen += member == str(dbus_message_get_member(msg)) ? 1 : 0;
            return seen >= n;
        }));
    }
    size_t count(const std::string& member) {
        size_t n = 0;
        for (DBusMessage* msg : m_monitor.messages()) {
            n += member == str(dbus_message_get_member(msg)) ? 1 : 0;
        }
        return n;
    }

private:
    vyrtest::BusMonitor m_monitor;
};

TEST_F(ClientTest, InterfaceNeedsBothCallbacksTheNameAndThenConnects) {
    int result = 0;
    run([&] {
        result = connman_interface_init(
            nullptr, [](void*, void*) {}, nullptr);
    });
    EXPECT_EQ(-22, result);
    run([&] { result = connman_manager_init(); });
    EXPECT_EQ(-22, result) << "nothing was created";

    vyrtest::BusPeer holder;
    ASSERT_TRUE(holder.connect());
    ASSERT_EQ(DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER, holder.requestName("net.connman.ConnmanUI"));
    {
        vyrtest::CaptureFd out(1);
        run([&] { result = connman_interface_init([](void*, void*) {}, [](void*, void*) {}, nullptr); });
        EXPECT_EQ(-114, result);
        EXPECT_NE(std::string::npos, out.finish().find("Error: Name already in use"));
    }
    run([&] { result = connman_manager_init(); });
    EXPECT_EQ(-22, result);
    ASSERT_TRUE(holder.releaseName("net.connman.ConnmanUI"));

    bringUp();
    run([&] { result = connman_interface_init(nullptr, nullptr, nullptr); });
    EXPECT_EQ(0, result) << "a second call changes nothing";

    ASSERT_TRUE(m_fake.stop());
    EXPECT_TRUE(waitEvent("disconnected"));
    events().clear();
    ASSERT_TRUE(m_fake.start());
    EXPECT_TRUE(waitEvent("connected"));
    EXPECT_TRUE(waitEvent(std::string("tech-added:") + kWifi));
}

TEST_F(ClientTest, ManagerStateAndOfflineMode) {
    int state = -1, offline = -1;
    run([&] {
        state = connman_manager_get_state();
        offline = connman_manager_get_offlinemode();
    });
    EXPECT_EQ(0, state) << "no manager record yet";
    EXPECT_EQ(1, offline);
    bringUp();
    run([] {
        connman_manager_get_properties(
            [](const char*, const char* name, void*) { events().add(std::string("manager:") + name); },
            nullptr);
    });
    ASSERT_TRUE(waitEvent("manager:State"));
    run([&] { state = connman_manager_get_state(); });
    EXPECT_EQ(CUI_STATE_IDLE, state);

    struct Case {
        const char* text;
        int state;
    } cases[] = {{"association", CUI_STATE_OFFLINE},
                 {"ready", CUI_STATE_READY},
                 {"online", CUI_STATE_ONLINE},
                 {"failure", CUI_STATE_FAILURE},
                 {"idle", CUI_STATE_IDLE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_fake.changeProperties("/", stringPair("State", c.text)));
        settle();
        run([&] { state = connman_manager_get_state(); });
        EXPECT_EQ(c.state, state) << c.text;
    }

    events().clear();
    run([&] { EXPECT_EQ(0, connman_manager_set_offlinemode(1)); });
    ASSERT_TRUE(events().waitFor([](const std::string& e) { return e == "manager:OfflineMode"; }));
    EXPECT_EQ(1, m_loop->get<int>([] { return connman_manager_get_offlinemode(); }));
}

TEST_F(ClientTest, TechnologiesAreListedAndChangesCoalesce) {
    bringUp();
    run([] {
        GList* list = connman_technology_get_technologies();
        EXPECT_EQ(2u, g_list_length(list));
        g_list_free(list);
        EXPECT_STREQ("WiFi", connman_technology_get_name(kWifi));
        EXPECT_STREQ("ethernet", connman_technology_get_type(kEthernet));
        EXPECT_EQ(1, connman_technology_is_enabled(kWifi));
        EXPECT_EQ(nullptr, connman_technology_get_name("/net/connman/technology/none"));
        EXPECT_EQ(0, connman_technology_is_enabled(nullptr));
        connman_technology_set_property_changed_callback(
            kWifi,
            [](const char*, const char* name, void*) {
                events().add(std::string("wifi-own:") + name + "=" +
                             str(connman_technology_get_tethering_identifier(kWifi)));
            },
            nullptr);
    });

    // Two changes while the loop is busy: one notification, with the newer value.
    vyrtest::Gate release, blocked;
    std::pair<vyrtest::Gate*, vyrtest::Gate*> gates(&release, &blocked);
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* g = static_cast<std::pair<vyrtest::Gate*, vyrtest::Gate*>*>(data);
            g->second->open();
            g->first->wait(30000);
            return G_SOURCE_REMOVE;
        },
        &gates);
    ASSERT_TRUE(blocked.wait());
    bool changed = m_fake.changeProperties(kWifi, [](DBusMessageIter* array) {
        stringPair("TetheringIdentifier", "first")(array);
        stringPair("TetheringIdentifier", "second")(array);
    });
    release.open();
    ASSERT_TRUE(changed);
    ASSERT_TRUE(waitEvent("wifi-own:TetheringIdentifier=second"));
    settle();
    EXPECT_EQ(1u, countEvents("wifi-own:TetheringIdentifier"));
    EXPECT_EQ(1u, countEvents(std::string("tech:") + kWifi + ":TetheringIdentifier"))
        << "global callback too";
}

TEST_F(ClientTest, TechnologySetPropertyPendingCachedAndRefused) {
    bringUp();
    CallMonitor calls;
    ASSERT_TRUE(calls.start());
    run([] {
        EXPECT_EQ(0, connman_technology_enable(kEthernet, 1)) << "already powered: nothing sent";
        EXPECT_EQ(0, connman_technology_enable(kWifi, 0));
        EXPECT_EQ(-22, connman_technology_enable(kWifi, 0)) << "the first one is unanswered";
        EXPECT_EQ(-22, connman_technology_enable(nullptr, 1));
        connman_technology_set_property_error_callback(
            kWifi,
            [](const char* path, const char* name, int error, void*) {
                events().add("tech-error:" + str(path) + ":" + name + ":" + std::to_string(error));
            },
            nullptr);
    });
    ASSERT_TRUE(waitEvent(std::string("tech:") + kWifi + ":Powered"));
    EXPECT_EQ(0, m_loop->get<int>([] { return connman_technology_is_enabled(kWifi); }));
    EXPECT_EQ(1u, calls.waitCall("SetProperty", kWifi));
    EXPECT_EQ(1u, calls.count("SetProperty")) << "nothing went to the ethernet technology";

    // The fake refuses a passphrase shorter than 8: only the error callback hears of it.
    vyrtest::CaptureFd out(1);
    run([] { EXPECT_EQ(0, connman_technology_set_tethering_passphrase(kWifi, "short")); });
    ASSERT_TRUE(waitEvent(std::string("tech-error:") + kWifi + ":TetheringPassphrase:-1"));
    settle();
    EXPECT_NE(std::string::npos, out.finish().find("SetProperty Error: Invalid arguments"));
    EXPECT_EQ(0u, countEvents(std::string("tech:") + kWifi + ":TetheringPassphrase"));
}

TEST_F(ClientTest, TechnologyRemovedWhileItsRecordStillExists) {
    bringUp();
    vyrtest::Message reply = m_fake.mock("RemoveTechnology", [](DBusMessageIter* iter) {
        const char* path = kWifi;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
    });
    ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    ASSERT_TRUE(waitEvent(std::string("tech-removed:") + kWifi + ":WiFi"));
    run([] {
        GList* list = connman_technology_get_technologies();
        EXPECT_EQ(1u, g_list_length(list));
        g_list_free(list);
        EXPECT_EQ(nullptr, connman_technology_get_name(kWifi));
    });
    reply = m_fake.mock("AddTechnology", [](DBusMessageIter* iter) {
        const char* kind = "wifi";
        const char* name = "WiFi";
        dbus_bool_t powered = FALSE;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &kind);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &name);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_BOOLEAN, &powered);
    });
    ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    ASSERT_TRUE(waitEvent(std::string("tech-added:") + kWifi));
}

TEST_F(ClientTest, RefreshWithWifiPoweredScansAndReadsTwice) {
    bringUp();
    ASSERT_FALSE(m_fake.addService("home").empty());
    CallMonitor calls;
    ASSERT_TRUE(calls.start());
    run([] {
        EXPECT_EQ(0,
                  connman_service_refresh_services_list([](void*, void*) { events().add("refresh"); },
                                                        [](void*, void*) { events().add("scan"); }, nullptr));
        EXPECT_EQ(0u, countEvents("scan")) << "the scan callback waits for the Scan reply";
    });
    ASSERT_TRUE(waitEvent("scan"));
    ASSERT_TRUE(waitEvent("refresh"));
    EXPECT_EQ(1u, calls.waitCall("Scan", kWifi));
    EXPECT_TRUE(calls.waitCount("GetServices", 2));
    EXPECT_EQ(2u, calls.count("GetServices")) << "read twice, no more";
    run([] {
        EXPECT_EQ(1, connman_service_get_services_count());
        EXPECT_STREQ("home", connman_service_get_name("/net/connman/service/home"));
    });
}

TEST_F(ClientTest, RefreshWithWifiOffCallsTheScanCallbackAtOnce) {
    bringUp();
    ASSERT_TRUE(m_fake.changeProperties(kWifi, boolPair("Powered", false)));
    ASSERT_TRUE(waitEvent(std::string("tech:") + kWifi + ":Powered"));
    run([] {
        EXPECT_EQ(0,
                  connman_service_refresh_services_list([](void*, void*) { events().add("refresh"); },
                                                        [](void*, void*) { events().add("scan"); }, nullptr));
        EXPECT_EQ(1u, countEvents("scan"));
    });
    ASSERT_TRUE(waitEvent("refresh"));
}

TEST_F(ClientTest, ServicesChangedBeforeTheFirstPassEndsQueuesNoRefresh) {
    bringUp();
    // Without an answer to GetServices the first pass never ends.
    ASSERT_TRUE(m_fake.failMethod("/", "net.connman.Manager", "GetServices", "", "net.connman.Error.Failed",
                                  "Operation failed"));
    run([] {
        connman_service_refresh_services_list([](void*, void*) { events().add("refresh"); },
                                              [](void*, void*) { events().add("scan"); }, nullptr);
    });
    ASSERT_TRUE(waitEvent("scan"));
    std::string late = m_fake.addService("late");
    ASSERT_FALSE(late.empty());
    settle();
    run([&] { EXPECT_STREQ("late", connman_service_get_name(late.c_str())); });
    EXPECT_EQ(0u, countEvents("refresh"));
}

TEST_F(ClientTest, ServicePropertiesAreCachedJoined) {
    bringUp();
    std::string path = m_fake.addService("secure", [](DBusMessageIter* dict) {
        vyrtest::appendStringArrayEntry(dict, "Security", {"psk", "wps"});
        unsigned char strength = 70;
        vyrtest::appendEntry(dict, "Strength", DBUS_TYPE_BYTE, &strength);
        vyrtest::appendStringArrayEntry(dict, "Domains", {"home", "lan"});
    });
    ASSERT_FALSE(path.empty());
    refresh();
    run([&] {
        const char* p = path.c_str();
        EXPECT_STREQ("psk;wps", connman_service_get_security(p));
        EXPECT_EQ(nullptr, connman_service_get_nameservers(p)) << "an empty array is null";
        EXPECT_STREQ("home;lan", connman_service_get_domains(p));
        EXPECT_EQ(70, connman_service_get_strength(p));
        EXPECT_EQ(CUI_STATE_IDLE, connman_service_get_state(p));
        EXPECT_EQ(nullptr, connman_service_get_ipv4(p)) << "an IPv4 dictionary without keys";
        ASSERT_NE(nullptr, connman_service_get_ipv4_config(p));
        EXPECT_STREQ("dhcp", connman_service_get_ipv4_config(p)->method);
        ASSERT_NE(nullptr, connman_service_get_ethernet(p));
        EXPECT_STREQ("wlan0", connman_service_get_ethernet(p)->interface);
        EXPECT_EQ(1500, connman_service_get_ethernet(p)->mtu);
        EXPECT_EQ(CUI_STATE_OFFLINE, connman_service_get_state("/net/connman/service/unknown"));
        EXPECT_EQ(0, connman_service_is_connected("/net/connman/service/unknown"));
    });
}

TEST_F(ClientTest, SelectedServiceOutlivesItsRemovalUntilDeselect) {
    bringUp();
    std::string path = m_fake.addService("cafe");
    refresh();
    run([&] { EXPECT_EQ(0, connman_service_select(path.c_str())); });
    ASSERT_TRUE(m_fake.removeService(path));
    ASSERT_TRUE(waitEvent("service-removed:" + path));
    run([&] {
        EXPECT_EQ(0, connman_service_get_services_count());
        EXPECT_STREQ("cafe", connman_service_get_name(path.c_str()));
        EXPECT_STREQ(path.c_str(), connman_service_get_selected());
        connman_service_deselect();
        EXPECT_EQ(nullptr, connman_service_get_name(path.c_str()));
        EXPECT_EQ(-22, connman_service_select(path.c_str()));
    });
}

TEST_F(ClientTest, ConnectErrorsMapToCodes) {
    bringUp();
    std::string path = m_fake.addService("office");
    refresh();
    ASSERT_TRUE(m_fake.failMethod(path, "net.connman.Service", "Connect", "",
                                  "net.connman.Error.AlreadyEnabled", "Already enabled"));
    static auto reply = [](DBusMessageIter* iter, int error, const char* message, void*) {
        events().add("reply:" + std::to_string(error) + ":" + str(message) +
                     (iter != nullptr ? ":args" : ""));
    };
    run([&] { EXPECT_EQ(0, connman_service_connect_cb(path.c_str(), reply, nullptr)); });
    ASSERT_TRUE(waitEvent("reply:-114:Already enabled"));
    run([&] { EXPECT_EQ(0, connman_service_disconnect_cb(path.c_str(), reply, nullptr)); });
    ASSERT_TRUE(waitEvent("reply:-22:Not connected")) << "any other error name";
    run([&] { EXPECT_EQ(-22, connman_service_connect_cb("/net/connman/service/none", reply, nullptr)); });
}

TEST_F(ClientTest, ConfigurationEqualToTheCacheSendsNothing) {
    bringUp();
    std::string path = m_fake.addService("lab", [](DBusMessageIter* dict) {
        vyrtest::appendStringArrayEntry(dict, "Nameservers.Configuration", {"10.231.77.1", "10.231.77.2"});
    });
    refresh();
    CallMonitor calls;
    ASSERT_TRUE(calls.start());
    run([&] {
        const char* p = path.c_str();
        EXPECT_STREQ("10.231.77.1;10.231.77.2", connman_service_get_nameservers_config(p));
        EXPECT_EQ(0, connman_service_set_nameservers_config(p, "10.231.77.1;10.231.77.2"));
        EXPECT_EQ(0, connman_service_set_nameservers_config(p, "10.231.77.9"));
        EXPECT_EQ(-22, connman_service_set_nameservers_config(p, "10.231.77.8")) << "the first is unanswered";
        EXPECT_EQ(-22, connman_service_set_nameservers_config("/net/connman/service/none", "1.2.3.4"));
    });
    EXPECT_EQ(1u, calls.waitCall("SetProperty", path));
    ASSERT_TRUE(waitEvent("service:" + path + ":Nameservers.Configuration"));
    run([&] { EXPECT_STREQ("10.231.77.9", connman_service_get_nameservers_config(path.c_str())); });
    EXPECT_EQ(1u, calls.count("SetProperty"));
}

}  // namespace
}  // namespace nettest
