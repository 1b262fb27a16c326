// The object manager at "/" of the Bluetooth manager's copy: announcements of
// objects below it and GetManagedObjects.
#include <gtest/gtest.h>

#include "layer_fixture.h"

using namespace gdbus;
using vyrtest::Message;

namespace {

constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kAgentPath = "/org/bluez/agent";
constexpr const char* kAgent = "org.bluez.Agent1";
constexpr const char* kTicker = "com.vyr.Test.Ticker";

DBusMessage* release(DBusConnection*, DBusMessage* msg, void*) {
    return g_dbus_create_reply(msg, DBUS_TYPE_INVALID);
}

gboolean getName(const GDBusPropertyEntry*, DBusMessageIter* iter, void*) {
    const char* name = "tv";
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &name);
    return TRUE;
}

gboolean getFails(const GDBusPropertyEntry*, DBusMessageIter*, void*) {
    return FALSE;
}

gboolean absent(const GDBusPropertyEntry*, void*) {
    return FALSE;
}

const GDBusMethodEntry kAgentMethods[] = {
    {"Release", release, 0, 0, nullptr, nullptr},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const GDBusSignalEntry kTickerSignals[] = {{"Tick", 0, nullptr}, {nullptr, 0, nullptr}};
const GDBusPropertyEntry kProperties[] = {
    {"Name", "s", getName, nullptr, nullptr, 0},      {"Hidden", "s", getName, nullptr, absent, 0},
    {"Broken", "s", getFails, nullptr, nullptr, 0},   {"WriteOnly", "s", nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

class ObjectManagerTest : public dbustest::LayerTest {
protected:
    void SetUp() override {
        dbustest::LayerTest::SetUp();
        ASSERT_TRUE(m_monitor.start({"type='signal',sender='" + m_name + "'"}));
        run([&] {
            // Exported before the manager: never announced, a marker for ordering.
            ASSERT_TRUE(g_dbus_register_interface(m_conn, "/ticker", kTicker, nullptr, kTickerSignals,
                                                  nullptr, nullptr, nullptr));
            ASSERT_TRUE(g_dbus_attach_object_manager(m_conn));
        });
    }
    void TearDown() override {
        if (m_conn != nullptr) {
            run([&] {
                g_dbus_unregister_interface(m_conn, "/ticker", kTicker);
                g_dbus_unregister_interface(m_conn, "/", kObjectManager);
            });
        }
        dbustest::LayerTest::TearDown();
    }
    // Sends the marker signal from inside a loop call.
    void tick() {
        EXPECT_TRUE(g_dbus_send_message(m_conn, dbus_message_new_signal("/ticker", kTicker, "Tick")));
    }
    // Members of the signals recorded up to the n-th Tick, in order.
    std::vector<std::string> signalsUntilTick(int n) {
        int ticks = 0;
        m_monitor.waitFor(
            [&](DBusMessage* msg) { return dbus_message_is_signal(msg, kTicker, "Tick") && ++ticks == n; });
        std::vector<std::string> members;
        ticks = 0;
        for (DBusMessage* msg : m_monitor.messages()) {
            if (dbus_message_get_type(msg) != DBUS_MESSAGE_TYPE_SIGNAL ||
                m_name != dbus_message_get_sender(msg)) {
                continue;
            }
            members.push_back(dbus_message_get_member(msg));
            if (members.back() == "Tick" && ++ticks == n) {
                break;
            }
        }
        return members;
    }
    vyrtest::BusMonitor m_monitor;
};

TEST_F(ObjectManagerTest, AgentIsAnnouncedOnceThenTakenBack) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, kAgentPath, kAgent, kAgentMethods, nullptr, nullptr,
                                              nullptr, nullptr));
    });
    Message added = m_monitor.waitFor(
        [](DBusMessage* msg) { return dbus_message_is_signal(msg, kObjectManager, "InterfacesAdded"); });
    ASSERT_TRUE(added);
    EXPECT_EQ(added.path(), "/");
    EXPECT_EQ(added.signature(), "oa{sa{sv}}");
    EXPECT_EQ(added.strings(),
              (std::vector<std::string>{kAgentPath, "org.freedesktop.DBus.Introspectable", kAgent}))
        << "each interface with an empty property dictionary";

    run([&] { ASSERT_TRUE(g_dbus_unregister_interface(m_conn, kAgentPath, kAgent)); });
    Message removed = m_monitor.waitFor(
        [](DBusMessage* msg) { return dbus_message_is_signal(msg, kObjectManager, "InterfacesRemoved"); });
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed.path(), "/");
    EXPECT_EQ(removed.strings(),
              (std::vector<std::string>{kAgentPath, "org.freedesktop.DBus.Introspectable", kAgent}));
    run([&] { tick(); });
    EXPECT_EQ(signalsUntilTick(1),
              (std::vector<std::string>{"InterfacesAdded", "InterfacesRemoved", "Tick"}));
}

TEST_F(ObjectManagerTest, AnnouncementsGoOutBeforeAnyLaterMessage) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, kAgentPath, kAgent, kAgentMethods, nullptr, nullptr,
                                              nullptr, nullptr));
        tick();
        ASSERT_TRUE(g_dbus_unregister_interface(m_conn, kAgentPath, kAgent));
        tick();
    });
    EXPECT_EQ(signalsUntilTick(2),
              (std::vector<std::string>{"InterfacesAdded", "Tick", "InterfacesRemoved", "Tick"}));
}

TEST_F(ObjectManagerTest, ObjectGoneBeforeItsAnnouncementSendsNothing) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, kAgentPath, kAgent, kAgentMethods, nullptr, nullptr,
                                              nullptr, nullptr));
        ASSERT_TRUE(g_dbus_unregister_interface(m_conn, kAgentPath, kAgent));
    });
    settle();
    run([&] { tick(); });
    EXPECT_EQ(signalsUntilTick(1), (std::vector<std::string>{"Tick"}));
}

TEST_F(ObjectManagerTest, ManagedObjectsDepthFirstWithReadableProperties) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/dev", "com.vyr.Dev", nullptr, nullptr, kProperties,
                                              nullptr, nullptr));
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/dev/sub", "com.vyr.Dev", nullptr, nullptr,
                                              kProperties, nullptr, nullptr));
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/other", "com.vyr.Dev", nullptr, nullptr, kProperties,
                                              nullptr, nullptr));
    });
    Message reply = m_peer.call(m_name, "/", kObjectManager, "GetManagedObjects");
    ASSERT_TRUE(reply);
    ASSERT_FALSE(reply.isError()) << reply.errorName();
    EXPECT_EQ(reply.signature(), "a{oa{sa{sv}}}");
    const std::vector<std::string> dev = {"org.freedesktop.DBus.Introspectable", "com.vyr.Dev", "Name", "tv"};
    std::vector<std::string> expected;
    // Newest child first; each followed at once by its own descendants.
    for (const char* path : {"/other", "/dev", "/dev/sub"}) {
        expected.push_back(path);
        expected.insert(expected.end(), dev.begin(), dev.end());
    }
    EXPECT_EQ(reply.strings(), expected) << "the root's own interfaces are not listed";

    std::string root = m_peer.call(m_name, "/", DBUS_INTERFACE_INTROSPECTABLE, "Introspect").firstString();
    EXPECT_NE(root.find("<interface name=\"org.freedesktop.DBus.ObjectManager\">"), std::string::npos)
        << root;
    run([&] {
        for (const char* path : {"/dev/sub", "/dev", "/other"}) {
            EXPECT_TRUE(g_dbus_unregister_interface(m_conn, path, "com.vyr.Dev"));
        }
    });
}

TEST_F(ObjectManagerTest, ChildrenOutliveTheirParent) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/dev", "com.vyr.Dev", nullptr, nullptr, kProperties,
                                              nullptr, nullptr));
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/dev/sub", "com.vyr.Dev", nullptr, nullptr,
                                              kProperties, nullptr, nullptr));
        ASSERT_TRUE(g_dbus_unregister_interface(m_conn, "/dev", "com.vyr.Dev"));
    });
    Message reply = m_peer.call(m_name, "/", kObjectManager, "GetManagedObjects");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply.strings(), (std::vector<std::string>{"/dev/sub", "org.freedesktop.DBus.Introspectable",
                                                         "com.vyr.Dev", "Name", "tv"}))
        << "the child moved up to the root";
    run([&] { EXPECT_TRUE(g_dbus_unregister_interface(m_conn, "/dev/sub", "com.vyr.Dev")); });
}

}  // namespace
