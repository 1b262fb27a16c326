// A loadable module around one copy of the layer, standing for a manager
// library: it exports only what the copy exports itself and one probe.
#include <glib.h>

#include "gdbus.h"

// Opens a connection on the session bus, adds two watches and answers the
// second id (2 when this copy's state is its own), then cleans up.
extern "C" __attribute__((visibility("default"))) int gdbus_probe_second_watch_id(void) {
    DBusConnection* conn = gdbus::g_dbus_setup_bus(DBUS_BUS_SESSION, nullptr, nullptr);
    if (conn == nullptr) {
        return -1;
    }
    gdbus::g_dbus_add_signal_watch(conn, nullptr, "/probe", "com.vyr.Probe", "One", nullptr, nullptr,
                                   nullptr);
    int id = static_cast<int>(gdbus::g_dbus_add_signal_watch(conn, nullptr, "/probe", "com.vyr.Probe", "Two",
                                                             nullptr, nullptr, nullptr));
    gdbus::g_dbus_remove_all_watches(conn);
    dbus_connection_set_exit_on_disconnect(conn, FALSE);
    // Let what the copy queued run before the connection goes.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    dbus_connection_close(conn);
    dbus_connection_unref(conn);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    return id;
}
