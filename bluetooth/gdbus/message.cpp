// Replies, errors and sending for the layer and its users.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "object_data.h"
#include "variant.h"

namespace gdbus {
namespace {

constexpr size_t kErrorTextMax = 1024;

bool skip_reply(DBusMessage* message) {
    return variant::kBluetooth && dbus_message_get_no_reply(message);
}

DBusMessage* create_reply_valist(DBusMessage* message, int type, va_list args) {
    if (message == nullptr || skip_reply(message)) {
        return nullptr;
    }
    DBusMessage* reply = dbus_message_new_method_return(message);
    if (reply == nullptr) {
        return nullptr;
    }
    if (!dbus_message_append_args_valist(reply, type, args)) {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* create_error_valist(DBusMessage* message, const char* name, const char* format, va_list args) {
    if (message == nullptr || name == nullptr || skip_reply(message)) {
        return nullptr;
    }
    char text[kErrorTextMax] = "";
    if (format != nullptr) {
        std::vsnprintf(text, sizeof text, format, args);
    }
    return dbus_message_new_error(message, name, text);
}

// A signal goes out only when an exported object declares it.
bool signal_declared(DBusConnection* connection, DBusMessage* message) {
    const char* path = dbus_message_get_path(message);
    const char* interface = dbus_message_get_interface(message);
    const char* member = dbus_message_get_member(message);
    if (path == nullptr || interface == nullptr || member == nullptr) {
        return false;
    }
    generic_data* data = exported_object(connection, path);
    if (data == nullptr) {
        return false;
    }
    for (const interface_data* iface : data->interfaces) {
        if (std::strcmp(iface->name, interface) != 0) {
            continue;
        }
        for (const GDBusSignalEntry* s = iface->signals; s != nullptr && s->name != nullptr; ++s) {
            if (std::strcmp(s->name, member) == 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

DBusMessage* g_dbus_create_reply(DBusMessage* message, int type, ...) {
    va_list args;
    va_start(args, type);
    DBusMessage* reply = create_reply_valist(message, type, args);
    va_end(args);
    return reply;
}

DBusMessage* g_dbus_create_error(DBusMessage* message, const char* name, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DBusMessage* reply = create_error_valist(message, name, format, args);
    va_end(args);
    return reply;
}

gboolean g_dbus_send_reply(DBusConnection* connection, DBusMessage* message, int type, ...) {
    va_list args;
    va_start(args, type);
    DBusMessage* reply = create_reply_valist(message, type, args);
    va_end(args);
    if (reply == nullptr) {
        return FALSE;
    }
    return g_dbus_send_message(connection, reply);
}

gboolean g_dbus_send_error(DBusConnection* connection, DBusMessage* message, const char* name,
                           const char* format, ...) {
    va_list args;
    va_start(args, format);
    DBusMessage* reply = create_error_valist(message, name, format, args);
    va_end(args);
    if (reply == nullptr) {
        return FALSE;
    }
    return g_dbus_send_message(connection, reply);
}

gboolean g_dbus_send_message(DBusConnection* connection, DBusMessage* message) {
    if (message == nullptr) {
        return FALSE;
    }
    if (connection == nullptr) {
        dbus_message_unref(message);
        return FALSE;
    }
    int type = dbus_message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        dbus_message_set_no_reply(message, TRUE);
    } else if (type == DBUS_MESSAGE_TYPE_SIGNAL && !signal_declared(connection, message)) {
        dbus_message_unref(message);
        return FALSE;
    }
    // Announcements of exported objects go out before anything sent later.
    flush_pending_changes(connection);
    gboolean sent = dbus_connection_send(connection, message, nullptr);
    dbus_message_unref(message);
    return sent;
}

gboolean g_dbus_send_message_with_reply(DBusConnection* connection, DBusMessage* message,
                                        DBusPendingCall** call, int timeout) {
    if (connection == nullptr || message == nullptr || call == nullptr) {
        return FALSE;
    }
    flush_pending_changes(connection);
    *call = nullptr;
    if (!dbus_connection_send_with_reply(connection, message, call, timeout)) {
        return FALSE;
    }
    // A closed connection accepts the message but gives no pending call.
    return *call != nullptr;
}

gboolean g_dbus_args_have_signature(const GDBusArgEntry* args, DBusMessage* message) {
    std::string expected;
    for (; args != nullptr && args->name != nullptr; ++args) {
        expected += args->signature;
    }
    const char* signature = dbus_message_get_signature(message);
    return expected == (signature != nullptr ? signature : "");
}

}  // namespace gdbus
