// Private bus connections of the layer: name requests, where the sources go,
// and the life of a queued dispatch.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "variant.h"

using namespace gdbus;

namespace {

class ConnectionTest : public dbustest::LayerTest {};

TEST_F(ConnectionTest, NameHeldElsewhereIsAlreadyInUse) {
    ASSERT_EQ(m_peer.requestName("net.connman.ConnmanUI"), DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    run([&] {
        DBusError error;
        dbus_error_init(&error);
        EXPECT_FALSE(g_dbus_request_name(m_conn, "net.connman.ConnmanUI", &error));
        ASSERT_TRUE(dbus_error_is_set(&error));
        EXPECT_STREQ(error.name, "net.connman.ConnmanUI");
        EXPECT_STREQ(error.message, "Name already in use");
        dbus_error_free(&error);
        EXPECT_FALSE(g_dbus_request_name(m_conn, "net.connman.ConnmanUI", nullptr));

        dbus_error_init(&error);
        EXPECT_TRUE(g_dbus_request_name(m_conn, "com.vyr.Free", &error));
        EXPECT_FALSE(dbus_error_is_set(&error));
        // Asking again for a name already ours is no primary-owner reply either.
        EXPECT_FALSE(g_dbus_request_name(m_conn, "com.vyr.Free", nullptr));
    });
    EXPECT_EQ(m_peer.nameOwner("com.vyr.Free"), m_name);
}

TEST_F(ConnectionTest, NameGivenAtSetupIsRequested) {
    DBusConnection* named = nullptr;
    run([&] {
        DBusError error;
        dbus_error_init(&error);
        named = g_dbus_setup_bus(DBUS_BUS_SESSION, "com.vyr.AtSetup", &error);
        dbus_error_free(&error);
    });
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(m_peer.nameOwner("com.vyr.AtSetup"), std::string(dbus_bus_get_unique_name(named)));
    run([&] {
        DBusError error;
        dbus_error_init(&error);
        EXPECT_EQ(g_dbus_setup_bus(DBUS_BUS_SESSION, "com.vyr.AtSetup", &error), nullptr);
        EXPECT_STREQ(error.message, "Name already in use");
        dbus_error_free(&error);
        dbus_connection_set_exit_on_disconnect(named, FALSE);
        dbus_connection_close(named);
        dbus_connection_unref(named);
    });
    settle();
}

TEST_F(ConnectionTest, SourcesLiveOnTheManagersContext) {
    run([&] {
        g_dbus_add_signal_watch(m_conn, nullptr, "/obj", "com.vyr.Test", "Ping", nullptr, nullptr, nullptr);
        g_dbus_add_service_watch(m_conn, "com.vyr.None", nullptr, nullptr, nullptr, nullptr);
    });
    settle();
    run([&] {
        GMainContext* def = g_main_context_default();
        if (variant::kNetwork) {
            EXPECT_EQ(m_loop->context(), def);
            EXPECT_GE(dbustest::liveSources(def), 1) << "the connection's socket watch";
        } else {
            EXPECT_NE(m_loop->context(), def);
            EXPECT_EQ(dbustest::liveSources(def), 0) << "nothing of the layer on the host's context";
            EXPECT_GE(dbustest::liveSources(m_loop->context()), 1);
        }
    });
}

struct Finalized {
    static void note(void* data) { *static_cast<bool*>(data) = true; }
};

TEST_F(ConnectionTest, QueuedDispatchKeepsItsConnection) {
    bool finalized = false;
    DBusConnection* conn = nullptr;
    run([&] {
        conn = g_dbus_setup_bus(DBUS_BUS_SESSION, nullptr, nullptr);
        ASSERT_NE(conn, nullptr);
        dbus_int32_t slot = -1;
        ASSERT_TRUE(dbus_connection_allocate_data_slot(&slot));
        dbus_connection_set_data(conn, slot, &finalized, Finalized::note);
        // A blocking call leaves the signals that came before its reply queued,
        // and a dispatch is queued for them.
        dbus_free(dbus_bus_get_id(conn, nullptr));
        ASSERT_EQ(dbus_connection_get_dispatch_status(conn), DBUS_DISPATCH_DATA_REMAINS);
        dbus_connection_set_exit_on_disconnect(conn, FALSE);
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
        EXPECT_FALSE(finalized) << "the queued dispatch holds a reference";
        dbus_connection_free_data_slot(&slot);
    });
    run([] {});
    EXPECT_TRUE(finalized) << "the dispatch ran and let the connection go";
}

}  // namespace
