// The Introspect documents of both copies, against their exact texts.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "variant.h"

using namespace gdbus;

namespace {

DBusMessage* unused(DBusConnection*, DBusMessage*, void*) {
    return nullptr;
}

gboolean getName(const GDBusPropertyEntry*, DBusMessageIter* iter, void*) {
    const char* name = "tv";
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &name);
    return TRUE;
}

void setName(const GDBusPropertyEntry*, DBusMessageIter*, void*) {}

const GDBusArgEntry kIn[] = {{"device", "o"}, {"pincode", "s"}, {nullptr, nullptr}};
const GDBusArgEntry kOut[] = {{"passkey", "u"}, {nullptr, nullptr}};
const GDBusArgEntry kSignalArgs[] = {{"value", "i"}, {nullptr, nullptr}};
const GDBusMethodEntry kMethods[] = {
    {"Release", unused, 0, 0, nullptr, nullptr},
    {"RequestPasskey", unused, 0, 0, kIn, kOut},
    {"Old", unused, G_DBUS_METHOD_FLAG_DEPRECATED, 0, nullptr, nullptr},
    {"Fire", unused, G_DBUS_METHOD_FLAG_NOREPLY, 0, nullptr, nullptr},
    {"Secret", unused, G_DBUS_METHOD_FLAG_EXPERIMENTAL, 0, nullptr, nullptr},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const GDBusSignalEntry kSignals[] = {
    {"Changed", 0, kSignalArgs},
    {"Ping", 0, nullptr},
    {"Gone", G_DBUS_SIGNAL_FLAG_DEPRECATED, nullptr},
    {nullptr, 0, nullptr},
};
const GDBusPropertyEntry kProperties[] = {
    {"Name", "s", getName, setName, nullptr, 0},
    {"Id", "s", getName, nullptr, nullptr, G_DBUS_PROPERTY_FLAG_DEPRECATED},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

const char kDoctype[] =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n";

const char kCompact[] =
    "<node><interface name=\"org.freedesktop.DBus.Introspectable\"><method name=\"Introspect\">"
    "<arg name=\"xml\" type=\"s\" direction=\"out\"/>\n</method></interface>"
    "<interface name=\"com.vyr.Agent\"><method name=\"Release\"></method>"
    "<method name=\"RequestPasskey\"><arg name=\"device\" type=\"o\" direction=\"in\"/>\n"
    "<arg name=\"pincode\" type=\"s\" direction=\"in\"/>\n<arg name=\"passkey\" type=\"u\" "
    "direction=\"out\"/>\n"
    "</method><method name=\"Old\"><annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/>"
    "</method><method name=\"Fire\"><annotation name=\"org.freedesktop.DBus.Method.NoReply\" value=\"true\"/>"
    "</method><signal name=\"Changed\"><arg name=\"value\" type=\"i\"/>\n</signal>\n"
    "<signal name=\"Ping\"></signal>\n<signal name=\"Gone\">"
    "<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/></signal>\n"
    "<property name=\"Name\" type=\"s\" access=\"readwrite\"></property>"
    "<property name=\"Id\" type=\"s\" access=\"read\">"
    "<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/></property></interface>"
    "<node name=\"child\"/></node>";

const char kLined[] =
    "<node>\n"
    "\t<interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "\t\t<method name=\"Introspect\">\n"
    "\t\t\t<arg name=\"xml\" type=\"s\" direction=\"out\"/>\n"
    "\t\t</method>\n"
    "\t</interface>\n"
    "\t<interface name=\"com.vyr.Agent\">\n"
    "\t\t<method name=\"Release\"/>\n"
    "\t\t<method name=\"RequestPasskey\">\n"
    "\t\t\t<arg name=\"device\" type=\"o\" direction=\"in\"/>\n"
    "\t\t\t<arg name=\"pincode\" type=\"s\" direction=\"in\"/>\n"
    "\t\t\t<arg name=\"passkey\" type=\"u\" direction=\"out\"/>\n"
    "\t\t</method>\n"
    "\t\t<method name=\"Old\">\n"
    "\t\t\t<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/>\n"
    "\t\t</method>\n"
    "\t\t<method name=\"Fire\">\n"
    "\t\t\t<annotation name=\"org.freedesktop.DBus.Method.NoReply\" value=\"true\"/>\n"
    "\t\t</method>\n"
    "\t\t<signal name=\"Changed\">\n"
    "\t\t\t<arg name=\"value\" type=\"i\"/>\n"
    "\t\t</signal>\n"
    "\t\t<signal name=\"Ping\"/>\n"
    "\t\t<signal name=\"Gone\">\n"
    "\t\t\t<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/>\n"
    "\t\t</signal>\n"
    "\t\t<property name=\"Name\" type=\"s\" access=\"readwrite\"/>\n"
    "\t\t<property name=\"Id\" type=\"s\" access=\"read\">\n"
    "\t\t\t<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/>\n"
    "\t\t</property>\n"
    "\t</interface>\n"
    "\t<node name=\"child\"/>\n"
    "</node>\n";

class IntrospectTest : public dbustest::LayerTest {
protected:
    std::string introspect(const std::string& path) {
        return m_peer.call(m_name, path, DBUS_INTERFACE_INTROSPECTABLE, "Introspect").firstString();
    }
};

TEST_F(IntrospectTest, DocumentTextOfThisCopy) {
    run([&] {
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/net/connman/agent", "com.vyr.Agent", kMethods,
                                              kSignals, kProperties, nullptr, nullptr));
        ASSERT_TRUE(g_dbus_register_interface(m_conn, "/net/connman/agent/child/deep", "com.vyr.Agent",
                                              kMethods, nullptr, nullptr, nullptr, nullptr));
    });
    std::string expected = std::string(kDoctype) + (variant::kNetwork ? kLined : kCompact);
    EXPECT_EQ(introspect("/net/connman/agent"), expected);
    // Served from the cache the second time, the same text.
    EXPECT_EQ(introspect("/net/connman/agent"), expected);

    // A child going away changes the parent's document.
    run([&] {
        ASSERT_TRUE(g_dbus_unregister_interface(m_conn, "/net/connman/agent/child/deep", "com.vyr.Agent"));
    });
    std::string after = introspect("/net/connman/agent");
    EXPECT_EQ(after.find("<node name=\"child\"/>"), std::string::npos) << after;
    run([&] { ASSERT_TRUE(g_dbus_unregister_interface(m_conn, "/net/connman/agent", "com.vyr.Agent")); });
}

}  // namespace
