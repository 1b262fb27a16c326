// Private bus connections driven by the layer's main context: libdbus watches
// become I/O sources, libdbus timeouts become one-shot timeouts, and incoming
// data is dispatched from a queued source.
#include "dispatch_retry.h"
#include "gdbus.h"
#include "loop_sources.h"
#include "variant.h"

namespace gdbus {
namespace {

// A dispatch whose message was put back (no memory, or a handler without a
// reply) is retried after this delay rather than at once, so that the main
// context keeps serving its other sources meanwhile.
constexpr guint kDispatchRetryMs = 100;

bool retry_requested = false;

struct watch_info {
    guint id = 0;
    DBusWatch* watch = nullptr;
    DBusConnection* conn = nullptr;
};

struct timeout_handler {
    guint id = 0;
    DBusTimeout* timeout = nullptr;
};

void queue_dispatch(DBusConnection* conn, guint delay);

gboolean message_dispatch(gpointer data) {
    DBusConnection* conn = static_cast<DBusConnection*>(data);
    DBusDispatchStatus status;
    bool retry = false;
    do {
        status = dbus_connection_dispatch(conn);
        retry = dispatch_take_retry();
    } while (status == DBUS_DISPATCH_DATA_REMAINS && !retry);
    if (status == DBUS_DISPATCH_NEED_MEMORY || (retry && status == DBUS_DISPATCH_DATA_REMAINS)) {
        queue_dispatch(conn, kDispatchRetryMs);
    }
    dbus_connection_unref(conn);
    return FALSE;
}

// The queued source holds its own connection reference, so the connection
// may be dropped while a dispatch is still waiting.
void queue_dispatch(DBusConnection* conn, guint delay) {
    dbus_connection_ref(conn);
    if (delay == 0 && variant::kBluetooth) {
        loop_add_idle(message_dispatch, conn);
    } else {
        loop_add_timeout(delay, message_dispatch, conn);
    }
}

gboolean watch_func(GIOChannel*, GIOCondition cond, gpointer data) {
    watch_info* info = static_cast<watch_info*>(data);
    unsigned int flags = 0;
    if (cond & G_IO_IN) {
        flags |= DBUS_WATCH_READABLE;
    }
    if (cond & G_IO_OUT) {
        flags |= DBUS_WATCH_WRITABLE;
    }
    if (cond & G_IO_HUP) {
        flags |= DBUS_WATCH_HANGUP;
    }
    if (cond & G_IO_ERR) {
        flags |= DBUS_WATCH_ERROR;
    }
    // Handling may remove the watch and free `info` (a disconnect does).
    DBusConnection* conn = dbus_connection_ref(info->conn);
    dbus_watch_handle(info->watch, flags);
    if (dbus_connection_get_dispatch_status(conn) == DBUS_DISPATCH_DATA_REMAINS) {
        queue_dispatch(conn, 0);
    }
    dbus_connection_unref(conn);
    return TRUE;
}

void watch_info_free(void* data) {
    watch_info* info = static_cast<watch_info*>(data);
    if (info->id != 0) {
        loop_remove_source(info->id);
        info->id = 0;
    }
    dbus_connection_unref(info->conn);
    delete info;
}

dbus_bool_t add_watch(DBusWatch* watch, void* data) {
    if (!dbus_watch_get_enabled(watch)) {
        return TRUE;
    }
    DBusConnection* conn = static_cast<DBusConnection*>(data);
    watch_info* info = new watch_info;
    info->watch = watch;
    info->conn = dbus_connection_ref(conn);
    dbus_watch_set_data(watch, info, watch_info_free);

    unsigned int flags = dbus_watch_get_flags(watch);
    int cond = G_IO_HUP | G_IO_ERR;
    if (flags & DBUS_WATCH_READABLE) {
        cond |= G_IO_IN;
    }
    if (flags & DBUS_WATCH_WRITABLE) {
        cond |= G_IO_OUT;
    }
    GIOChannel* channel = g_io_channel_unix_new(dbus_watch_get_unix_fd(watch));
    info->id = loop_add_io_watch(channel, static_cast<GIOCondition>(cond), watch_func, info);
    g_io_channel_unref(channel);
    return TRUE;
}

void remove_watch(DBusWatch* watch, void*) {
    if (dbus_watch_get_enabled(watch)) {
        return;
    }
    // Frees the watch_info: its source goes and its connection reference drops.
    dbus_watch_set_data(watch, nullptr, nullptr);
}

void watch_toggled(DBusWatch* watch, void* data) {
    if (dbus_watch_get_enabled(watch)) {
        add_watch(watch, data);
    } else {
        remove_watch(watch, data);
    }
}

gboolean timeout_handler_dispatch(gpointer data) {
    timeout_handler* handler = static_cast<timeout_handler*>(data);
    handler->id = 0;
    // Handling may free the handler (the timeout can be removed meanwhile).
    DBusTimeout* timeout = handler->timeout;
    if (dbus_timeout_get_enabled(timeout)) {
        dbus_timeout_handle(timeout);
    }
    return FALSE;
}

void timeout_handler_free(void* data) {
    timeout_handler* handler = static_cast<timeout_handler*>(data);
    if (handler->id != 0) {
        loop_remove_source(handler->id);
        handler->id = 0;
    }
    delete handler;
}

dbus_bool_t add_timeout(DBusTimeout* timeout, void*) {
    if (!dbus_timeout_get_enabled(timeout)) {
        return TRUE;
    }
    timeout_handler* handler = new timeout_handler;
    handler->timeout = timeout;
    dbus_timeout_set_data(timeout, handler, timeout_handler_free);
    handler->id = loop_add_timeout(static_cast<guint>(dbus_timeout_get_interval(timeout)),
                                   timeout_handler_dispatch, handler);
    return TRUE;
}

void remove_timeout(DBusTimeout* timeout, void*) {
    dbus_timeout_set_data(timeout, nullptr, nullptr);
}

void timeout_toggled(DBusTimeout* timeout, void* data) {
    if (dbus_timeout_get_enabled(timeout)) {
        add_timeout(timeout, data);
    } else {
        remove_timeout(timeout, data);
    }
}

void dispatch_status(DBusConnection* conn, DBusDispatchStatus status, void*) {
    if (!dbus_connection_get_is_connected(conn)) {
        return;
    }
    if (status == DBUS_DISPATCH_DATA_REMAINS) {
        queue_dispatch(conn, 0);
    }
}

bool setup_dbus_with_main_loop(DBusConnection* conn) {
    if (!dbus_connection_set_watch_functions(conn, add_watch, remove_watch, watch_toggled, conn, nullptr)) {
        return false;
    }
    if (!dbus_connection_set_timeout_functions(conn, add_timeout, remove_timeout, timeout_toggled, conn,
                                               nullptr)) {
        return false;
    }
    dbus_connection_set_dispatch_status_function(conn, dispatch_status, conn, nullptr);
    return true;
}

// A connection that failed its set-up goes quietly: its Disconnected message
// may still be dispatched, and must not end the process.
void close_and_drop(DBusConnection* conn) {
    dbus_connection_set_exit_on_disconnect(conn, FALSE);
    dbus_connection_close(conn);
    dbus_connection_unref(conn);
}

}  // namespace

void dispatch_request_retry() {
    retry_requested = true;
}

bool dispatch_take_retry() {
    bool requested = retry_requested;
    retry_requested = false;
    return requested;
}

DBusConnection* g_dbus_setup_bus(DBusBusType type, const char* name, DBusError* error) {
    // Two managers may drive libdbus from their own threads in one process.
    dbus_threads_init_default();
    DBusConnection* conn = dbus_bus_get_private(type, error);
    if (conn == nullptr) {
        return nullptr;
    }
    if (error != nullptr && dbus_error_is_set(error)) {
        close_and_drop(conn);
        return nullptr;
    }
    if (!setup_dbus_with_main_loop(conn)) {
        close_and_drop(conn);
        return nullptr;
    }
    if (name != nullptr && !g_dbus_request_name(conn, name, error)) {
        close_and_drop(conn);
        return nullptr;
    }
    if (dbus_connection_get_dispatch_status(conn) == DBUS_DISPATCH_DATA_REMAINS) {
        queue_dispatch(conn, 0);
    }
    return conn;
}

gboolean g_dbus_request_name(DBusConnection* connection, const char* name, DBusError* error) {
    if (connection == nullptr || name == nullptr) {
        return FALSE;
    }
    int result = dbus_bus_request_name(connection, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, error);
    if (error != nullptr && dbus_error_is_set(error)) {
        return FALSE;
    }
    if (result != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        if (error != nullptr) {
            dbus_set_error(error, name, "Name already in use");
        }
        return FALSE;
    }
    return TRUE;
}

}  // namespace gdbus
