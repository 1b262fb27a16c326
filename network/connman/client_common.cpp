// Method calls, state texts, string arrays and queued notifications shared by
// the units of the ConnMan client.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "client_internal.h"
#include "cui_dbus.h"
#include "gdbus.h"

DBusMessage* cui_method_new(const char* path, const char* interface, const char* method) {
    return dbus_message_new_method_call(CONNMAN_SERVICE, path, interface, method);
}

int cui_send_with_reply(DBusConnection* connection, DBusMessage* message, int timeout,
                        DBusPendingCall** pending, DBusPendingCallNotifyFunction notify, void* data,
                        DBusFreeFunction free_data) {
    DBusPendingCall* call = nullptr;
    if (connection == nullptr || !dbus_connection_send_with_reply(connection, message, &call, timeout) ||
        call == nullptr) {
        dbus_message_unref(message);
        if (free_data != nullptr && data != nullptr) {
            free_data(data);
        }
        return -EINVAL;
    }
    dbus_message_unref(message);
    if (!dbus_pending_call_set_notify(call, notify, data, free_data)) {
        dbus_pending_call_cancel(call);
        dbus_pending_call_unref(call);
        if (free_data != nullptr && data != nullptr) {
            free_data(data);
        }
        return -ENOMEM;
    }
    *pending = call;
    return 0;
}

int cui_send(DBusConnection* connection, DBusMessage* message) {
    if (connection == nullptr) {
        dbus_message_unref(message);
        return -EINVAL;
    }
    return gdbus::g_dbus_send_message(connection, message) ? 0 : -EINVAL;
}

void cui_pending_drop(DBusPendingCall** pending) {
    if (*pending != nullptr) {
        dbus_pending_call_cancel(*pending);
        dbus_pending_call_unref(*pending);
        *pending = nullptr;
    }
}

int cui_state_from_text(const char* text) {
    static const struct {
        const char* text;
        int state;
    } kStates[] = {
        {"offline", CUI_STATE_OFFLINE}, {"idle", CUI_STATE_IDLE},       {"ready", CUI_STATE_READY},
        {"online", CUI_STATE_ONLINE},   {"failure", CUI_STATE_FAILURE},
    };
    if (text != nullptr) {
        for (const auto& entry : kStates) {
            if (std::strcmp(text, entry.text) == 0) {
                return entry.state;
            }
        }
    }
    return CUI_STATE_OFFLINE;
}

char* cui_join_string_array(DBusMessageIter* value) {
    int count = 0;
    char** strings = nullptr;
    if (cui_dbus_get_array(value, DBUS_TYPE_STRING, &count, &strings) != 0 || count == 0) {
        std::free(strings);
        return nullptr;
    }
    char* joined = g_strjoinv(";", strings);
    std::free(strings);
    return joined;
}

void cui_set_string(char** field, const char* text) {
    g_free(*field);
    *field = g_strdup(text);
}

namespace {

void update_free(gpointer data) {
    cui_property_update* update = static_cast<cui_property_update*>(data);
    g_free(update->path);
    g_free(update);
}

}  // namespace

void cui_property_update_queue(guint* slot, int index, const char* path, const char* name, int error,
                               GSourceFunc run) {
    cui_property_update_cancel(slot);
    cui_property_update* update = g_new0(cui_property_update, 1);
    update->index = index;
    update->path = g_strdup(path);
    update->name = name;
    update->error = error;
    *slot = g_timeout_add_full(G_PRIORITY_DEFAULT, 0, run, update, update_free);
}

void cui_property_update_cancel(guint* slot) {
    if (*slot != 0) {
        g_source_remove(*slot);
        *slot = 0;
    }
}
