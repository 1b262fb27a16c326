// Signal, properties and service watches of the layer on a real private bus.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "probe.h"
#include "variant.h"

using namespace gdbus;
using dbustest::Probe;
using vyrtest::BusPeer;

namespace {

constexpr const char* kIface = "com.vyr.Test";

class WatchTest : public dbustest::LayerTest {
protected:
    guint signalWatch(Probe* p, const char* sender = nullptr, const char* member = "Ping") {
        guint id = 0;
        run([&] {
            id = g_dbus_add_signal_watch(m_conn, sender, "/obj", kIface, member, dbustest::probeSignal, p,
                                         dbustest::probeDestroy);
        });
        return id;
    }
    bool removeWatch(guint id) {
        bool removed = false;
        run([&] { removed = g_dbus_remove_watch(m_conn, id); });
        return removed;
    }
    void ping(BusPeer& peer, const char* member = "Ping") {
        ASSERT_TRUE(peer.emitSignal("/obj", kIface, member));
        barrier(peer);
    }
};

TEST_F(WatchTest, IdsStartAtOneAndKeepCountingAcrossRemovals) {
    Probe* a = probe("a");
    EXPECT_EQ(signalWatch(a), 1u);
    EXPECT_TRUE(removeWatch(1));
    EXPECT_FALSE(removeWatch(1));
    EXPECT_FALSE(removeWatch(0));
    EXPECT_EQ(signalWatch(a), 2u);
    guint service = 0;
    run([&] {
        service = g_dbus_add_service_watch(m_conn, "com.vyr.None", nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(service, 3u);
    run([&] {
        EXPECT_EQ(g_dbus_add_service_watch(m_conn, nullptr, nullptr, nullptr, nullptr, nullptr), 0u);
    });
}

TEST_F(WatchTest, EqualMatchesShareOneRuleOnTheBus) {
    int base = rules();
    ASSERT_GE(base, 0);
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    guint ida = signalWatch(a);
    EXPECT_EQ(rules(), base + 1);
    guint idb = signalWatch(b);
    EXPECT_EQ(rules(), base + 1) << "an equal match shares the rule";
    guint idc = signalWatch(c, nullptr, "Pong");
    EXPECT_EQ(rules(), base + 2);

    ping(m_peer);
    EXPECT_EQ(m_events.count("a:signal Ping"), 1);
    EXPECT_EQ(m_events.count("b:signal Ping"), 1);
    EXPECT_EQ(m_events.count("c:signal Ping"), 0);
    EXPECT_EQ(m_events.count("a:wrong-context"), 0);

    EXPECT_TRUE(removeWatch(ida));
    EXPECT_EQ(rules(), base + 2) << "one watch still uses the rule";
    EXPECT_EQ(m_events.count("a:destroy"), 1);
    EXPECT_TRUE(removeWatch(idb));
    EXPECT_EQ(rules(), base + 1);
    EXPECT_TRUE(removeWatch(idc));
    EXPECT_EQ(rules(), base);

    // A well-known sender: its rule plus the owner watch's, shared as well,
    // also once the owner is known.
    ASSERT_EQ(m_peer.requestName("com.vyr.Shared"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    guint named1 = signalWatch(a, "com.vyr.Shared");
    settle();
    EXPECT_EQ(rules(), base + 2);
    guint named2 = signalWatch(b, "com.vyr.Shared");
    EXPECT_EQ(rules(), base + 2);
    EXPECT_TRUE(removeWatch(named1));
    EXPECT_TRUE(removeWatch(named2));
    EXPECT_EQ(rules(), base);
}

TEST_F(WatchTest, ServiceWatchOnOwnedNameConnectsOnceLaterFromTheLoop) {
    ASSERT_EQ(m_peer.requestName("com.vyr.Owned"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    Probe* first = probe("first");
    Probe* second = probe("second");
    Probe* sig = probe("sig");
    run([&] {
        g_dbus_add_service_watch(m_conn, "com.vyr.Owned", dbustest::probeConnect, dbustest::probeDisconnect,
                                 first, nullptr);
        EXPECT_EQ(m_events.count("first:connect"), 0) << "never from inside the add call";
    });
    ASSERT_TRUE(m_events.waitFor("first:connect"));
    // A second watch finds the owner already known and is told from an idle callback.
    signalWatch(sig, "com.vyr.Owned");
    settle();
    run([&] {
        g_dbus_add_service_watch(m_conn, "com.vyr.Owned", dbustest::probeConnect, nullptr, second, nullptr);
        EXPECT_EQ(m_events.count("second:connect"), 0);
    });
    ASSERT_TRUE(m_events.waitFor("second:connect"));
    settle();
    EXPECT_EQ(m_events.count("first:connect"), 1);
    EXPECT_EQ(m_events.count("second:connect"), 1);

    ASSERT_TRUE(m_peer.releaseName("com.vyr.Owned"));
    ASSERT_TRUE(m_events.waitFor("first:disconnect"));
    EXPECT_EQ(m_events.count("first:wrong-context"), 0);
    EXPECT_EQ(m_events.count("second:wrong-context"), 0);
}

TEST_F(WatchTest, NameWithoutOwnerGivesNoCallUntilOwned) {
    Probe* p = probe("p");
    run([&] {
        g_dbus_add_service_watch(m_conn, "com.vyr.Later", dbustest::probeConnect, dbustest::probeDisconnect,
                                 p, nullptr);
    });
    settle();
    EXPECT_EQ(m_events.count("p:connect"), 0);
    ASSERT_EQ(m_peer.requestName("com.vyr.Later"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    ASSERT_TRUE(m_events.waitFor("p:connect"));
    barrier(m_peer);
    EXPECT_EQ(m_events.count("p:connect"), 1);
}

TEST_F(WatchTest, WatchAddedInsideCallbackWaitsForTheNextSignal) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    bool added = false;
    a->action = [&] {
        if (!added) {
            added = true;
            g_dbus_add_signal_watch(m_conn, nullptr, "/obj", kIface, "Ping", dbustest::probeSignal, b,
                                    nullptr);
        }
    };
    signalWatch(a);
    ping(m_peer);
    EXPECT_EQ(m_events.count("a:signal Ping"), 1);
    EXPECT_EQ(m_events.count("b:signal Ping"), 0);
    ping(m_peer);
    EXPECT_EQ(m_events.count("a:signal Ping"), 2);
    EXPECT_EQ(m_events.count("b:signal Ping"), 1);
}

TEST_F(WatchTest, CallbackAnsweringFalseIsRemovedWithItsRule) {
    int base = rules();
    Probe* once = probe("once");
    once->keep = false;
    guint id = signalWatch(once);
    EXPECT_EQ(rules(), base + 1);
    ping(m_peer);
    ping(m_peer);
    EXPECT_EQ(m_events.count("once:signal Ping"), 1);
    EXPECT_EQ(m_events.count("once:destroy"), 1);
    EXPECT_EQ(rules(), base) << "the last callback of its match went, so did the rule";
    EXPECT_FALSE(removeWatch(id));
}

TEST_F(WatchTest, UniqueNameWatchWithOnlyDisconnectFiresOnce) {
    BusPeer other;
    ASSERT_TRUE(other.connect());
    std::string unique = other.uniqueName();
    int base = rules();
    Probe* p = probe("p");
    guint id = 0;
    run([&] {
        id = g_dbus_add_service_watch(m_conn, unique.c_str(), nullptr, dbustest::probeDisconnect, p,
                                      dbustest::probeDestroy);
    });
    ASSERT_NE(id, 0u);
    other.close();
    ASSERT_TRUE(m_events.waitFor("p:disconnect"));
    settle();
    EXPECT_EQ(m_events.count("p:disconnect"), 1);
    EXPECT_EQ(m_events.count("p:destroy"), 1);
    EXPECT_FALSE(removeWatch(id));
    EXPECT_EQ(rules(), base);
}

TEST_F(WatchTest, FirstArgumentThatIsNoStringNeverMatches) {
    Probe* p = probe("p");
    run([&] {
        g_dbus_add_properties_watch(m_conn, nullptr, "/obj", kIface, dbustest::probeSignal, p, nullptr);
    });
    ASSERT_TRUE(m_peer.emitSignal("/obj", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                  [](DBusMessageIter* iter) {
                                      dbus_int32_t number = 7;
                                      dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &number);
                                  }));
    ASSERT_TRUE(m_peer.emitSignal("/obj", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                  dbustest::stringArg("com.vyr.Other")));
    barrier(m_peer);
    EXPECT_EQ(m_events.count("p:signal PropertiesChanged"), 0);
    ASSERT_TRUE(m_peer.emitSignal("/obj", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                  dbustest::stringArg(kIface)));
    barrier(m_peer);
    EXPECT_EQ(m_events.count("p:signal PropertiesChanged"), 1);
}

TEST_F(WatchTest, SignalsOfAWellKnownSenderComeOnlyFromItsOwner) {
    ASSERT_EQ(m_peer.requestName("com.vyr.Sender"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    BusPeer foreign;
    ASSERT_TRUE(foreign.connect());
    Probe* p = probe("p");
    signalWatch(p, "com.vyr.Sender");
    settle();
    ping(foreign);
    EXPECT_EQ(m_events.count("p:signal Ping"), 0) << "a foreign connection spoke for the name";
    ping(m_peer);
    EXPECT_EQ(m_events.count("p:signal Ping"), 1);
}

TEST_F(WatchTest, ServiceWatchRuleText) {
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='org.freedesktop.DBus',member='AddMatch'"}));
    run([&] { g_dbus_add_service_watch(m_conn, "net.connman", nullptr, nullptr, nullptr, nullptr); });
    std::string sender = m_name;
    vyrtest::Message call = monitor.waitFor([&](DBusMessage* msg) {
        return dbus_message_is_method_call(msg, DBUS_INTERFACE_DBUS, "AddMatch") &&
               sender == dbus_message_get_sender(msg);
    });
    ASSERT_TRUE(call);
    if (variant::kNetwork) {
        EXPECT_EQ(
            call.firstString(),
            "type='signal',interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='net.connman'");
    } else {
        EXPECT_EQ(call.firstString(),
                  "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                  "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='net.connman'");
    }
}

TEST_F(WatchTest, RemoveAllWatchesReportsEachOnceAndLeavesNoFilter) {
    ASSERT_EQ(m_peer.requestName("net.connman"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    Probe* service = probe("service");
    Probe* named = probe("named");
    Probe* plain = probe("plain");
    run([&] {
        g_dbus_add_service_watch(m_conn, "net.connman", dbustest::probeConnect, dbustest::probeDisconnect,
                                 service, dbustest::probeDestroy);
    });
    ASSERT_TRUE(m_events.waitFor("service:connect"));
    signalWatch(named, "net.connman");
    signalWatch(plain);
    run([&] { g_dbus_remove_all_watches(m_conn); });
    EXPECT_EQ(m_events.count("service:disconnect"), 1);
    EXPECT_EQ(m_events.count("service:destroy"), 1);
    EXPECT_EQ(m_events.count("named:destroy"), 1);
    EXPECT_EQ(m_events.count("plain:destroy"), 1);
    ping(m_peer);
    EXPECT_EQ(m_events.count("plain:signal Ping"), 0);

    // The connection filter went with the last watch: a new watch installs it
    // once again and sees each signal once.
    Probe* again = probe("again");
    signalWatch(again);
    ping(m_peer);
    EXPECT_EQ(m_events.count("again:signal Ping"), 1);
}

}  // namespace

namespace {

TEST_F(WatchTest, CallbacksMayRemoveWatchesWhileTheyAreCalled) {
    Probe* self = probe("self");
    Probe* stays = probe("stays");
    guint selfId = 0;
    self->action = [&] { EXPECT_TRUE(g_dbus_remove_watch(m_conn, selfId)); };
    run([&] {
        selfId = g_dbus_add_service_watch(m_conn, "com.vyr.Gone", dbustest::probeConnect, nullptr, self,
                                          dbustest::probeDestroy);
        g_dbus_add_service_watch(m_conn, "com.vyr.Gone", dbustest::probeConnect, dbustest::probeDisconnect,
                                 stays, nullptr);
    });
    settle();
    ASSERT_EQ(m_peer.requestName("com.vyr.Gone"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    ASSERT_TRUE(m_events.waitFor("stays:connect"));
    EXPECT_EQ(m_events.count("self:connect"), 1);
    EXPECT_EQ(m_events.count("self:destroy"), 1);
    ASSERT_TRUE(m_peer.releaseName("com.vyr.Gone"));
    ASSERT_TRUE(m_events.waitFor("stays:disconnect"));

    // Tearing every watch down from inside a signal callback (a client
    // shutting down on a signal) leaves nothing half-freed.
    Probe* quitter = probe("quitter");
    Probe* other = probe("other");
    quitter->action = [&] { g_dbus_remove_all_watches(m_conn); };
    signalWatch(quitter);
    signalWatch(other);
    ping(m_peer);
    EXPECT_EQ(m_events.count("quitter:signal Ping"), 1);
    EXPECT_EQ(m_events.count("quitter:destroy"), 1);
    EXPECT_EQ(m_events.count("other:destroy"), 1);
    EXPECT_EQ(m_events.count("other:signal Ping"), 0) << "removed before its turn";
    ping(m_peer);
    EXPECT_EQ(m_events.count("quitter:signal Ping"), 1);
}

}  // namespace

namespace {

TEST_F(WatchTest, OwnerChangesCountOnlyFromTheBusItself) {
    ASSERT_EQ(m_peer.requestName("net.connman"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    Probe* service = probe("service");
    Probe* sig = probe("sig");
    run([&] {
        g_dbus_add_service_watch(m_conn, "net.connman", dbustest::probeConnect, dbustest::probeDisconnect,
                                 service, nullptr);
    });
    ASSERT_TRUE(m_events.waitFor("service:connect"));
    signalWatch(sig, "net.connman");
    settle();

    // A foreign connection claims, in the daemon's words, that the name moved to it.
    BusPeer foreign;
    ASSERT_TRUE(foreign.connect());
    ASSERT_TRUE(foreign.emitSignal(DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameOwnerChanged",
                                   dbustest::stringArgs({"net.connman", m_peer.uniqueName(), ""})));
    ASSERT_TRUE(foreign.emitSignal(DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameOwnerChanged",
                                   dbustest::stringArgs({"net.connman", "", foreign.uniqueName()})));
    ping(foreign);
    EXPECT_EQ(m_events.count("service:disconnect"), 0);
    EXPECT_EQ(m_events.count("service:connect"), 1);
    EXPECT_EQ(m_events.count("sig:signal Ping"), 0) << "the forged owner was believed";
    ping(m_peer);
    EXPECT_EQ(m_events.count("sig:signal Ping"), 1);
}

TEST_F(WatchTest, RemoveAllWatchesWhileADisconnectRemovesAnother) {
    Probe* service = probe("service");
    Probe* plain = probe("plain");
    guint plainId = 0;
    run([&] {
        g_dbus_add_service_watch(m_conn, "com.vyr.None", nullptr, dbustest::probeDisconnect, service,
                                 nullptr);
    });
    plainId = signalWatch(plain);
    service->action = [&] { EXPECT_TRUE(g_dbus_remove_watch(m_conn, plainId)); };
    run([&] { g_dbus_remove_all_watches(m_conn); });
    EXPECT_EQ(m_events.count("service:disconnect"), 1);
    EXPECT_EQ(m_events.count("plain:destroy"), 1);
    ping(m_peer);
    EXPECT_EQ(m_events.count("plain:signal Ping"), 0);
}

}  // namespace

namespace {

TEST_F(WatchTest, MatchTheBusRefusesGivesNoWatchAndLeavesNothing) {
    int base = rules();
    Probe* p = probe("p");
    guint refused = 0;
    run([&] {
        refused = g_dbus_add_signal_watch(m_conn, nullptr, "no-path", kIface, "Ping", dbustest::probeSignal,
                                          p, dbustest::probeDestroy);
    });
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(rules(), base);
    EXPECT_EQ(m_events.count("p:destroy"), 0);
    EXPECT_EQ(signalWatch(p), 1u) << "a refused watch takes no id";
    ping(m_peer);
    EXPECT_EQ(m_events.count("p:signal Ping"), 1) << "the connection filter works after a refusal";
}

}  // namespace
