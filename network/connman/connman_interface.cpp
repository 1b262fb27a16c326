// The client's bus connections: the system bus to the daemon, the session
// bus holding "net.connman.ConnmanUI", and the watch on "net.connman".
#include <cerrno>
#include <cstdio>

#include "client_internal.h"
#include "gdbus.h"

namespace {

struct cui_interface {
    DBusConnection* connection;
    guint watch_id;
    connman_interface_cb_t connected;
    connman_interface_cb_t disconnected;
    void* user_data;
};

cui_interface* connman = nullptr;
DBusConnection* dbus_cnx_session = nullptr;

// A lost bus must not end the host process: libdbus exits on disconnect by default.
DBusConnection* keep_process(DBusConnection* connection) {
    if (connection != nullptr) {
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
    }
    return connection;
}

void release_connection(DBusConnection* connection) {
    if (connection != nullptr) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
}

void daemon_appeared(DBusConnection*, void* data) {
    cui_interface* iface = static_cast<cui_interface*>(data);
    iface->connected(iface->user_data, nullptr);
}

void daemon_vanished(DBusConnection*, void* data) {
    cui_interface* iface = static_cast<cui_interface*>(data);
    iface->disconnected(iface->user_data, nullptr);
}

}  // namespace

DBusConnection* connman_interface_connection(void) {
    return connman != nullptr ? connman->connection : nullptr;
}

int connman_interface_init(connman_interface_cb_t connected, connman_interface_cb_t disconnected,
                           void* user_data) {
    if (connman != nullptr) {
        return 0;
    }
    if (connected == nullptr || disconnected == nullptr) {
        return -EINVAL;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* system = keep_process(gdbus::g_dbus_setup_bus(DBUS_BUS_SYSTEM, nullptr, &error));
    dbus_error_free(&error);
    if (system == nullptr) {
        return -ENOMEM;
    }
    dbus_error_init(&error);
    DBusConnection* session = keep_process(gdbus::g_dbus_setup_bus(DBUS_BUS_SESSION, nullptr, &error));
    dbus_error_free(&error);
    if (session == nullptr) {
        release_connection(system);
        return -ENOMEM;
    }
    dbus_error_init(&error);
    if (!gdbus::g_dbus_request_name(session, "net.connman.ConnmanUI", &error)) {
        if (dbus_error_is_set(&error)) {
            std::printf("Error: %s\n", error.message);
            std::fflush(stdout);
            dbus_error_free(&error);
        }
        release_connection(session);
        release_connection(system);
        return -EALREADY;
    }

    cui_interface* iface = g_new0(cui_interface, 1);
    iface->connection = system;
    iface->connected = connected;
    iface->disconnected = disconnected;
    iface->user_data = user_data;
    iface->watch_id = gdbus::g_dbus_add_service_watch(system, CONNMAN_SERVICE, daemon_appeared,
                                                      daemon_vanished, iface, nullptr);
    if (iface->watch_id == 0) {
        release_connection(session);
        release_connection(system);
        g_free(iface);
        return -EINVAL;
    }
    connman = iface;
    dbus_cnx_session = session;
    return 0;
}

void connman_interface_finalize(void) {
    if (connman == nullptr) {
        return;
    }
    cui_interface* iface = connman;
    connman = nullptr;
    gdbus::g_dbus_remove_all_watches(iface->connection);
    release_connection(iface->connection);
    release_connection(dbus_cnx_session);
    dbus_cnx_session = nullptr;
    g_free(iface);
}
