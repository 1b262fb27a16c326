// The client half against python3-dbusmock's bluez5 template on the private
// bus: the mirrored object tree, cached properties, calls and writes, and the
// service going away and coming back.
#include <gtest/gtest.h>

#include <algorithm>

#include "layer_fixture.h"
#include "vyrtest/dbus_mock.h"

using namespace gdbus;
using vyrtest::BusPeer;

namespace {

constexpr const char* kAdapterPath = "/org/bluez/hci0";
constexpr const char* kDevicePath = "/org/bluez/hci0/dev_11_22_33_44_55_66";
constexpr const char* kAdapter = "org.bluez.Adapter1";
constexpr const char* kDevice = "org.bluez.Device1";
constexpr const char* kProps = "org.freedesktop.DBus.Properties";

struct Mirror {
    dbustest::Events* events = nullptr;
    std::vector<GDBusProxy*> proxies;  // loop thread only

    static std::string name(GDBusProxy* proxy) {
        return std::string(g_dbus_proxy_get_interface(proxy)) + " " + g_dbus_proxy_get_path(proxy);
    }
    static void connected(DBusConnection*, void* data) { static_cast<Mirror*>(data)->events->add("connect"); }
    static void disconnected(DBusConnection*, void* data) {
        static_cast<Mirror*>(data)->events->add("disconnect");
    }
    static void ready(GDBusClient*, void* data) { static_cast<Mirror*>(data)->events->add("ready"); }
    static void added(GDBusProxy* proxy, void* data) {
        Mirror* m = static_cast<Mirror*>(data);
        m->proxies.push_back(proxy);
        m->events->add("added " + name(proxy));
    }
    static void removed(GDBusProxy* proxy, void* data) {
        Mirror* m = static_cast<Mirror*>(data);
        m->proxies.erase(std::remove(m->proxies.begin(), m->proxies.end(), proxy), m->proxies.end());
        m->events->add("removed " + name(proxy));
    }
    static void changed(GDBusProxy* proxy, const char* property, DBusMessageIter* iter, void* data) {
        std::string value = "none";
        if (iter != nullptr && dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_STRING) {
            const char* text = nullptr;
            dbus_message_iter_get_basic(iter, &text);
            value = text;
        } else if (iter != nullptr && dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t flag = FALSE;
            dbus_message_iter_get_basic(iter, &flag);
            value = flag ? "true" : "false";
        }
        static_cast<Mirror*>(data)->events->add("changed " + std::string(g_dbus_proxy_get_path(proxy)) + " " +
                                                property + " " + value);
    }
    GDBusProxy* find(const char* path, const char* interface) {
        for (GDBusProxy* proxy : proxies) {
            if (name(proxy) == std::string(interface) + " " + path) {
                return proxy;
            }
        }
        return nullptr;
    }
};

// The cached string (or "" when absent) of a proxy's property.
std::string cached(GDBusProxy* proxy, const char* property) {
    DBusMessageIter iter;
    if (proxy == nullptr || !g_dbus_proxy_get_property(proxy, property, &iter)) {
        return "";
    }
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return "?";
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&iter, &text);
    return text;
}

vyrtest::ArgsBuilder propertiesChanged(const char* interface, const char* alias,
                                       std::vector<std::string> invalidated) {
    return [=](DBusMessageIter* iter) {
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &interface);
        DBusMessageIter dict, names;
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        if (alias != nullptr) {
            g_dbus_dict_append_entry(&dict, "Alias", DBUS_TYPE_STRING, &alias);
        }
        dbus_message_iter_close_container(iter, &dict);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "s", &names);
        for (const std::string& name : invalidated) {
            const char* text = name.c_str();
            dbus_message_iter_append_basic(&names, DBUS_TYPE_STRING, &text);
        }
        dbus_message_iter_close_container(iter, &names);
    };
}

class ClientTest : public dbustest::LayerTest {
protected:
    void SetUp() override {
        dbustest::LayerTest::SetUp();
        m_mirror.events = &m_events;
        startMock();
    }
    void TearDown() override {
        if (m_conn != nullptr) {
            run([&] {
                g_dbus_client_unref(m_client);
                m_client = nullptr;
            });
        }
        m_mock.stop();
        dbustest::LayerTest::TearDown();
    }
    void startMock() {
        ASSERT_TRUE(m_mock.start("bluez5", "org.bluez"));
        vyrtest::Message adapter = m_peer.call("org.bluez", "/org/bluez", "org.bluez.Mock", "AddAdapter",
                                               dbustest::stringArgs({"hci0", "tv"}));
        ASSERT_TRUE(adapter && !adapter.isError()) << adapter.errorName();
        addDevice("11:22:33:44:55:66", "Speaker");
    }
    void addDevice(const char* address, const char* alias) {
        vyrtest::Message device = m_peer.call("org.bluez", "/org/bluez", "org.bluez.Mock", "AddDevice",
                                              dbustest::stringArgs({"hci0", address, alias}));
        ASSERT_TRUE(device && !device.isError()) << device.errorName();
    }
    void createClient(bool handlers = true) {
        run([&] {
            m_client = g_dbus_client_new(m_conn, "org.bluez", "/org/bluez");
            ASSERT_NE(m_client, nullptr);
            g_dbus_client_set_connect_watch(m_client, Mirror::connected, &m_mirror);
            g_dbus_client_set_disconnect_watch(m_client, Mirror::disconnected, &m_mirror);
            g_dbus_client_set_ready_watch(m_client, Mirror::ready, &m_mirror);
            if (handlers) {
                setHandlers();
            }
            EXPECT_TRUE(m_events.all().empty()) << "nothing is reported from inside the creation";
        });
    }
    void setHandlers() {
        g_dbus_client_set_proxy_handlers(m_client, Mirror::added, Mirror::removed, Mirror::changed,
                                         &m_mirror);
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const std::string& e : m_events.all()) {
            if (e.rfind("changed", 0) != 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    vyrtest::DbusMock m_mock;
    Mirror m_mirror;
    GDBusClient* m_client = nullptr;
};

const std::vector<std::string> kTree = {
    "added org.bluez.AgentManager1 /org/bluez",
    "added org.bluez.Adapter1 /org/bluez/hci0",
    "added org.bluez.Device1 /org/bluez/hci0/dev_11_22_33_44_55_66",
};

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(ClientTest, MirrorsTheTreeThenReportsReady) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    std::vector<std::string> seen = events();
    ASSERT_EQ(seen.size(), kTree.size() + 2);
    EXPECT_EQ(seen.front(), "connect");
    EXPECT_EQ(seen.back(), "ready") << "ready follows the last proxy";
    EXPECT_EQ(sorted(std::vector<std::string>(seen.begin() + 1, seen.end() - 1)), sorted(kTree));
    run([&] {
        GDBusProxy* device = m_mirror.find(kDevicePath, kDevice);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(cached(device, "Alias"), "Speaker");
        EXPECT_EQ(cached(device, "Address"), "11:22:33:44:55:66");
        EXPECT_EQ(cached(m_mirror.find(kAdapterPath, kAdapter), "Address"), "00:01:02:03:04:05");
        EXPECT_EQ(cached(device, "Nope"), "");
        EXPECT_STREQ(g_dbus_proxy_get_path(nullptr), nullptr);
        EXPECT_STREQ(g_dbus_proxy_get_interface(nullptr), nullptr);
    });
}

TEST_F(ClientTest, PropertiesFollowTheOwnerOnly) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    vyrtest::Message update = m_peer.call(
        "org.bluez", kDevicePath, "org.freedesktop.DBus.Mock", "UpdateProperties", [](DBusMessageIter* iter) {
            const char* iface = kDevice;
            const char* alias = "Renamed";
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &iface);
            DBusMessageIter dict;
            dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
            g_dbus_dict_append_entry(&dict, "Alias", DBUS_TYPE_STRING, &alias);
            dbus_message_iter_close_container(iter, &dict);
        });
    ASSERT_TRUE(update && !update.isError()) << update.errorName();
    std::string renamed = std::string("changed ") + kDevicePath + " Alias Renamed";
    ASSERT_TRUE(m_events.waitFor(renamed));

    // The same signal from a connection that does not own "org.bluez".
    BusPeer foreign;
    ASSERT_TRUE(foreign.connect());
    ASSERT_TRUE(foreign.emitSignal(kDevicePath, kProps, "PropertiesChanged",
                                   propertiesChanged(kDevice, "Spoofed", {})));
    barrier(foreign);
    EXPECT_EQ(m_events.count(std::string("changed ") + kDevicePath + " Alias Spoofed"), 0);
    run([&] { EXPECT_EQ(cached(m_mirror.find(kDevicePath, kDevice), "Alias"), "Renamed"); });

    // Invalidated by the owner: gone from the cache, reported without a value.
    vyrtest::Message emit = m_peer.call(
        "org.bluez", kDevicePath, "org.freedesktop.DBus.Mock", "EmitSignal", [](DBusMessageIter* iter) {
            const char* iface = kProps;
            const char* member = "PropertiesChanged";
            const char* signature = "sa{sv}as";
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &iface);
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &member);
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &signature);
            DBusMessageIter args, variant;
            dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "v", &args);
            const char* device = kDevice;
            dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "s", &variant);
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &device);
            dbus_message_iter_close_container(&args, &variant);
            DBusMessageIter dict, names;
            dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "a{sv}", &variant);
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "{sv}", &dict);
            dbus_message_iter_close_container(&variant, &dict);
            dbus_message_iter_close_container(&args, &variant);
            dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "as", &variant);
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &names);
            const char* alias = "Alias";
            dbus_message_iter_append_basic(&names, DBUS_TYPE_STRING, &alias);
            dbus_message_iter_close_container(&variant, &names);
            dbus_message_iter_close_container(&args, &variant);
            dbus_message_iter_close_container(iter, &args);
        });
    ASSERT_TRUE(emit && !emit.isError()) << emit.errorName() << " " << emit.firstString();
    ASSERT_TRUE(m_events.waitFor(std::string("changed ") + kDevicePath + " Alias none"));
    run([&] {
        DBusMessageIter iter;
        EXPECT_FALSE(g_dbus_proxy_get_property(m_mirror.find(kDevicePath, kDevice), "Alias", &iter));
    });
}

struct SignalProbe {
    static gboolean seen(DBusConnection*, DBusMessage* msg, void* data) {
        static_cast<dbustest::Events*>(data)->add(std::string("signal ") + dbus_message_get_path(msg) + " " +
                                                  dbus_message_get_member(msg));
        return TRUE;
    }
};

TEST_F(ClientTest, OtherSignalsComeOnlyFromTheOwnerBelowTheBasePath) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    run([&] { g_dbus_client_set_signal_watch(m_client, SignalProbe::seen, &m_events); });
    BusPeer foreign;
    ASSERT_TRUE(foreign.connect());
    ASSERT_TRUE(foreign.emitSignal(kAdapterPath, kAdapter, "Spoofed"));
    barrier(foreign);
    auto emit = [&](const char* path, const char* member) {
        vyrtest::Message reply = m_peer.call(
            "org.bluez", path, "org.freedesktop.DBus.Mock", "EmitSignal", [member](DBusMessageIter* iter) {
                const char* iface = kAdapter;
                const char* signature = "";
                dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &iface);
                dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &member);
                dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &signature);
                DBusMessageIter args;
                dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "v", &args);
                dbus_message_iter_close_container(iter, &args);
            });
        ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    };
    emit("/", "Outside");
    emit(kAdapterPath, "Inside");
    ASSERT_TRUE(m_events.waitFor(std::string("signal ") + kAdapterPath + " Inside"));
    std::vector<std::string> all = m_events.all();
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const std::string& e) { return e.rfind("signal", 0) == 0; }),
        1)
        << "neither the foreign sender nor the path outside /org/bluez came through";
}

TEST_F(ClientTest, ServiceLeavingRemovesEveryProxyAndComingBackRebuilds) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    m_events.clear();
    ASSERT_TRUE(m_mock.stop(true));
    ASSERT_TRUE(m_events.waitFor("disconnect"));
    std::vector<std::string> seen = events();
    ASSERT_EQ(seen.size(), kTree.size() + 1);
    EXPECT_EQ(seen.back(), "disconnect") << "proxies go first";
    std::vector<std::string> removed;
    for (const std::string& e : kTree) {
        removed.push_back("removed" + e.substr(5));
    }
    EXPECT_EQ(sorted(std::vector<std::string>(seen.begin(), seen.end() - 1)), sorted(removed));
    run([&] { EXPECT_TRUE(m_mirror.proxies.empty()); });

    m_events.clear();
    startMock();
    ASSERT_TRUE(m_events.waitFor(kTree[2]));
    EXPECT_EQ(m_events.count("connect"), 1);
    for (const std::string& e : kTree) {
        EXPECT_EQ(m_events.count(e), 1) << e;
    }
}

TEST_F(ClientTest, LateHandlersFetchAtOnceAndKnownProxiesAreAnnouncedOnce) {
    createClient(false);
    ASSERT_TRUE(m_events.waitFor("connect"));
    settle();
    EXPECT_EQ(m_events.count(kTree[0]), 0);
    run([&] { setHandlers(); });
    ASSERT_TRUE(m_events.waitFor("ready"));
    for (const std::string& e : kTree) {
        EXPECT_EQ(m_events.count(e), 1) << e;
    }
    addDevice("AA:BB:CC:DD:EE:FF", "Remote");
    const std::string second = "added org.bluez.Device1 /org/bluez/hci0/dev_AA_BB_CC_DD_EE_FF";
    ASSERT_TRUE(m_events.waitFor(second));
    // A new fetch lists everything again: nothing is announced twice.
    run([&] { setHandlers(); });
    ASSERT_TRUE(m_events.waitFor("ready", 2));
    EXPECT_EQ(m_events.count(second), 1);
    for (const std::string& e : kTree) {
        EXPECT_EQ(m_events.count(e), 1) << e;
    }
}

// A host that installs its handlers again whenever the tree is ready.
void readyRefetch(GDBusClient* client, void* data) {
    Mirror* mirror = static_cast<Mirror*>(data);
    mirror->events->add("ready");
    g_dbus_client_set_proxy_handlers(client, Mirror::added, Mirror::removed, Mirror::changed, mirror);
}

TEST_F(ClientTest, HandlersSetWhileTheTreeIsBeingFetchedFetchNothingMore) {
    createClient(false);
    ASSERT_TRUE(m_events.waitFor("connect"));
    settle();
    run([&] {
        g_dbus_client_set_ready_watch(m_client, readyRefetch, &m_mirror);
        setHandlers();
    });
    ASSERT_TRUE(m_events.waitFor("ready"));
    // Whatever the layer asked the mock before this call has been answered
    // and handed out by the end of settle().
    ASSERT_TRUE(m_peer.call("org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects"));
    settle();
    EXPECT_EQ(m_events.count("ready"), 1) << "the fetch in flight already answers for the new handlers";
}

struct CallProbe {
    dbustest::Events* events;
    static void reply(DBusMessage* msg, void* data) {
        const char* error = dbus_message_get_error_name(msg);
        static_cast<CallProbe*>(data)->events->add(std::string("reply ") + (error != nullptr ? error : "ok"));
    }
    static void result(const DBusError* error, void* data) {
        static_cast<CallProbe*>(data)->events->add(std::string("result ") +
                                                   (dbus_error_is_set(error) ? error->name : "ok"));
    }
    static void destroy(void* data) { static_cast<CallProbe*>(data)->events->add("destroy"); }
    static void filter(DBusMessageIter* iter, void*) {
        DBusMessageIter dict;
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        const char* transport = "le";
        g_dbus_dict_append_entry(&dict, "Transport", DBUS_TYPE_STRING, &transport);
        dbus_message_iter_close_container(iter, &dict);
    }
    static void badPath(DBusMessageIter* iter, void*) {
        const char* path = "/org/bluez/hci0/dev_00_00_00_00_00_00";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
    }
};

TEST_F(ClientTest, MethodCallsAndPropertyWritesReply) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    CallProbe probe{&m_events};
    run([&] {
        GDBusProxy* adapter = m_mirror.find(kAdapterPath, kAdapter);
        ASSERT_NE(adapter, nullptr);
        EXPECT_TRUE(g_dbus_proxy_method_call(adapter, "SetDiscoveryFilter", CallProbe::filter,
                                             CallProbe::reply, &probe, CallProbe::destroy));
        EXPECT_TRUE(g_dbus_proxy_method_call(adapter, "RemoveDevice", CallProbe::badPath, CallProbe::reply,
                                             &probe, CallProbe::destroy));
        dbus_bool_t off = FALSE;
        EXPECT_TRUE(g_dbus_proxy_set_property_basic(adapter, "Powered", DBUS_TYPE_BOOLEAN, &off,
                                                    CallProbe::result, &probe, CallProbe::destroy));
        EXPECT_TRUE(g_dbus_proxy_set_property_basic(adapter, "NoSuchThing", DBUS_TYPE_BOOLEAN, &off,
                                                    CallProbe::result, &probe, CallProbe::destroy));
        // Refused before anything is sent: no callback at all.
        EXPECT_FALSE(g_dbus_proxy_set_property_basic(adapter, "Powered", DBUS_TYPE_ARRAY, &off,
                                                     CallProbe::result, &probe, CallProbe::destroy));
        EXPECT_FALSE(g_dbus_proxy_set_property_basic(adapter, nullptr, DBUS_TYPE_BOOLEAN, &off,
                                                     CallProbe::result, &probe, CallProbe::destroy));
        EXPECT_FALSE(g_dbus_proxy_set_property_basic(adapter, "Powered", DBUS_TYPE_BOOLEAN, nullptr,
                                                     CallProbe::result, &probe, CallProbe::destroy));
        EXPECT_FALSE(g_dbus_proxy_method_call(nullptr, "StartDiscovery", nullptr, nullptr, nullptr, nullptr));
        // Without a reply function the call goes out with the no-reply flag
        // and its user data is handed back at once.
        EXPECT_TRUE(g_dbus_proxy_method_call(adapter, "SetDiscoveryFilter", CallProbe::filter, nullptr,
                                             &probe, CallProbe::destroy));
        EXPECT_EQ(m_events.count("destroy"), 1);
    });
    ASSERT_TRUE(m_events.waitFor("destroy", 5));
    EXPECT_EQ(m_events.count("reply ok"), 1);
    EXPECT_EQ(m_events.count("result ok"), 1);
    std::vector<std::string> all = m_events.all();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& e) { return e.rfind("reply org.", 0) == 0; }),
              1)
        << "RemoveDevice of an unknown device answers an error";
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& e) { return e.rfind("result org.", 0) == 0; }),
              1);
    ASSERT_TRUE(m_events.waitFor(std::string("changed ") + kAdapterPath + " Powered false"));
}

TEST_F(ClientTest, LookupWithAnIndexContinuesAfterEachMatch) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    run([&] {
        GDBusProxy* adapter = m_mirror.find(kAdapterPath, kAdapter);
        GDBusProxy* device = m_mirror.find(kDevicePath, kDevice);
        GList* list = nullptr;
        list = g_list_append(list, adapter);
        list = g_list_append(list, device);
        list = g_list_append(list, adapter);
        int index = 0;
        EXPECT_EQ(g_dbus_proxy_lookup(list, &index, kAdapterPath, kAdapter), adapter);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(g_dbus_proxy_lookup(list, &index, kAdapterPath, kAdapter), adapter);
        EXPECT_EQ(index, 3);
        EXPECT_EQ(g_dbus_proxy_lookup(list, &index, kAdapterPath, kAdapter), nullptr);
        EXPECT_EQ(g_dbus_proxy_lookup(list, nullptr, kDevicePath, kDevice), device);
        EXPECT_EQ(g_dbus_proxy_lookup(list, nullptr, kDevicePath, nullptr), nullptr);
        g_list_free(list);
    });
}

TEST_F(ClientTest, DestroyingTheClientReportsItsProxiesThenTheDisconnect) {
    createClient();
    ASSERT_TRUE(m_events.waitFor("ready"));
    m_events.clear();
    run([&] {
        g_dbus_client_unref(m_client);
        m_client = nullptr;
    });
    std::vector<std::string> seen = events();
    ASSERT_EQ(seen.size(), kTree.size() + 1);
    EXPECT_EQ(seen.back(), "disconnect");
}

TEST(DictEntries, BasicValuesAndArrays) {
    DBusMessage* msg =
        dbus_message_new_method_call("org.bluez", "/org/bluez/hci0", kAdapter, "SetDiscoveryFilter");
    DBusMessageIter iter, dict;
    dbus_message_iter_init_append(msg, &iter);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
    const char* transport = "le";
    const char* missing = nullptr;
    dbus_int16_t rssi = -60;
    const char* uuids[] = {"0000110b-0000-1000-8000-00805f9b34fb", "0000110a-0000-1000-8000-00805f9b34fb"};
    const char** uuidList = uuids;
    const unsigned char bytes[] = {1, 2, 3};
    const unsigned char* byteList = bytes;
    g_dbus_dict_append_entry(&dict, "Transport", DBUS_TYPE_STRING, &transport);
    g_dbus_dict_append_entry(&dict, "Missing", DBUS_TYPE_STRING, &missing);
    g_dbus_dict_append_entry(&dict, "RSSI", DBUS_TYPE_INT16, &rssi);
    g_dbus_dict_append_array(&dict, "UUIDs", DBUS_TYPE_STRING, &uuidList, 2);
    g_dbus_dict_append_array(&dict, "Data", DBUS_TYPE_BYTE, &byteList, 3);
    g_dbus_dict_append_array(&dict, "Nothing", DBUS_TYPE_VARIANT, &byteList, 3);
    dbus_message_iter_close_container(&iter, &dict);

    vyrtest::Message message(msg);
    EXPECT_EQ(message.strings(), (std::vector<std::string>{"Transport", "le", "RSSI", "UUIDs", uuids[0],
                                                           uuids[1], "Data", "Nothing"}))
        << "a missing string adds no entry";
    DBusMessageIter read, entries;
    ASSERT_TRUE(dbus_message_iter_init(msg, &read));
    dbus_message_iter_recurse(&read, &entries);
    std::vector<std::string> signatures;
    while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&entries, &entry);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        char* signature = dbus_message_iter_get_signature(&value);
        signatures.push_back(signature);
        dbus_free(signature);
        dbus_message_iter_next(&entries);
    }
    EXPECT_EQ(signatures, (std::vector<std::string>{"s", "n", "as", "ay", "av"}));
}

}  // namespace
