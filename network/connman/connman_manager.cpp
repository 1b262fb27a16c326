// The daemon's manager object "/": cached State and OfflineMode with queued
// notifications, and the technology and service calls and signals that the
// other units build on.
#include <cerrno>

#include "client_internal.h"
#include "cui_dbus.h"
#include "gdbus.h"

namespace {

const char* const Manager_updatable_properties[] = {"State", "OfflineMode"};
constexpr int kManagerProperties = 2;

struct cui_manager {
    DBusConnection* connection;
    DBusPendingCall* get_properties_call;
    guint property_watch;
    connman_property_cb_t property_cb;
    void* property_data;
    int state;
    int offline_mode;
    guint notify[kManagerProperties];
    DBusPendingCall* get_technologies_call;
    guint technology_added_watch;
    guint technology_removed_watch;
    connman_message_cb_t technologies_cb;
    connman_message_cb_t technology_added_cb;
    connman_message_cb_t technology_removed_cb;
    DBusPendingCall* get_services_call;
    guint services_changed_watch;
    connman_message_cb_t services_cb;
    connman_message_cb_t services_changed_cb;
};

cui_manager* manager = nullptr;

gboolean run_notification(gpointer data) {
    cui_property_update* update = static_cast<cui_property_update*>(data);
    if (manager == nullptr) {
        return G_SOURCE_REMOVE;
    }
    manager->notify[update->index] = 0;
    if (manager->property_cb != nullptr) {
        manager->property_cb(nullptr, update->name, manager->property_data);
    }
    return G_SOURCE_REMOVE;
}

void notify_property(int index) {
    cui_property_update_queue(&manager->notify[index], index, nullptr, Manager_updatable_properties[index], 0,
                              run_notification);
}

void store_state(DBusMessageIter* value) {
    const char* text = nullptr;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_STRING, &text) == 0) {
        manager->state = cui_state_from_text(text);
        notify_property(0);
    }
}

void store_offline_mode(DBusMessageIter* value) {
    dbus_bool_t offline = FALSE;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_BOOLEAN, &offline) == 0) {
        manager->offline_mode = offline ? 1 : 0;
        notify_property(1);
    }
}

// Takes the reply of a completed call out of its slot; null when the call
// has not completed or gave nothing.
DBusMessage* take_reply(DBusPendingCall* call, DBusPendingCall** slot) {
    if (!dbus_pending_call_get_completed(call) || *slot != call) {
        return nullptr;
    }
    *slot = nullptr;
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    dbus_pending_call_unref(call);
    return reply;
}

void get_properties_reply(DBusPendingCall* call, void*) {
    if (manager == nullptr || !dbus_pending_call_get_completed(call)) {
        return;
    }
    DBusMessage* reply = take_reply(call, &manager->get_properties_call);
    if (reply == nullptr) {
        return;
    }
    DBusMessageIter iter;
    if (dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_ERROR && dbus_message_iter_init(reply, &iter)) {
        const char* state = nullptr;
        if (cui_dbus_get_dict_entry(&iter, "State", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &state) == 0) {
            manager->state = cui_state_from_text(state);
            notify_property(0);
        }
        dbus_bool_t offline = FALSE;
        if (cui_dbus_get_dict_entry(&iter, "OfflineMode", CUI_DBUS_BASIC, DBUS_TYPE_BOOLEAN, nullptr,
                                    &offline) == 0) {
            manager->offline_mode = offline ? 1 : 0;
            notify_property(1);
        }
    }
    dbus_message_unref(reply);
}

gboolean property_changed(DBusConnection*, DBusMessage* message, void*) {
    DBusMessageIter iter;
    const char* name = nullptr;
    if (manager == nullptr || !dbus_message_iter_init(message, &iter) ||
        cui_dbus_get_basic(&iter, DBUS_TYPE_STRING, &name) != 0) {
        return TRUE;
    }
    dbus_message_iter_next(&iter);
    if (g_strcmp0(name, "State") == 0) {
        store_state(&iter);
    } else if (g_strcmp0(name, "OfflineMode") == 0) {
        store_offline_mode(&iter);
    }
    return TRUE;
}

// The reply of GetTechnologies or GetServices goes to its one-shot callback,
// which is cleared first (it may send the next call).
void list_reply(DBusPendingCall* call, DBusPendingCall** slot, connman_message_cb_t* callback) {
    DBusMessage* reply = take_reply(call, slot);
    if (reply == nullptr) {
        return;
    }
    connman_message_cb_t cb = *callback;
    *callback = nullptr;
    if (cb != nullptr) {
        DBusMessageIter iter;
        dbus_message_iter_init(reply, &iter);
        cb(&iter);
    }
    dbus_message_unref(reply);
}

void get_technologies_reply(DBusPendingCall* call, void*) {
    if (manager != nullptr && dbus_pending_call_get_completed(call)) {
        list_reply(call, &manager->get_technologies_call, &manager->technologies_cb);
    }
}

void get_services_reply(DBusPendingCall* call, void*) {
    if (manager != nullptr && dbus_pending_call_get_completed(call)) {
        list_reply(call, &manager->get_services_call, &manager->services_cb);
    }
}

gboolean hand_over_signal(DBusMessage* message, connman_message_cb_t callback) {
    if (callback != nullptr) {
        DBusMessageIter iter;
        dbus_message_iter_init(message, &iter);
        callback(&iter);
    }
    return TRUE;
}

gboolean technology_added(DBusConnection*, DBusMessage* message, void*) {
    return manager != nullptr ? hand_over_signal(message, manager->technology_added_cb) : TRUE;
}

gboolean technology_removed(DBusConnection*, DBusMessage* message, void*) {
    return manager != nullptr ? hand_over_signal(message, manager->technology_removed_cb) : TRUE;
}

gboolean services_changed(DBusConnection*, DBusMessage* message, void*) {
    return manager != nullptr ? hand_over_signal(message, manager->services_changed_cb) : TRUE;
}

guint watch_manager_signal(const char* member, gdbus::GDBusSignalCallback handler) {
    return gdbus::g_dbus_add_signal_watch(manager->connection, CONNMAN_SERVICE, CONNMAN_MANAGER_PATH,
                                          CONNMAN_MANAGER_INTERFACE, member, handler, nullptr, nullptr);
}

void remove_watch(guint* id) {
    if (*id != 0) {
        gdbus::g_dbus_remove_watch(manager->connection, *id);
        *id = 0;
    }
}

int send_list_call(const char* method, DBusPendingCall** slot, connman_message_cb_t* stored,
                   connman_message_cb_t callback, DBusPendingCallNotifyFunction notify) {
    if (manager == nullptr) {
        return -EINVAL;
    }
    cui_pending_drop(slot);
    *stored = nullptr;
    if (callback == nullptr) {
        return 0;
    }
    DBusMessage* message = cui_method_new(CONNMAN_MANAGER_PATH, CONNMAN_MANAGER_INTERFACE, method);
    if (message == nullptr) {
        return -ENOMEM;
    }
    int result = cui_send_with_reply(manager->connection, message, -1, slot, notify, nullptr, nullptr);
    if (result == 0) {
        *stored = callback;
    }
    return result;
}

void send_agent_call(const char* method, const char* path) {
    if (manager == nullptr || path == nullptr) {
        return;
    }
    DBusMessage* message = cui_method_new(CONNMAN_MANAGER_PATH, CONNMAN_MANAGER_INTERFACE, method);
    if (message == nullptr) {
        return;
    }
    dbus_message_append_args(message, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
    cui_send(manager->connection, message);
}

}  // namespace

int connman_manager_init(void) {
    DBusConnection* connection = connman_interface_connection();
    if (connection == nullptr) {
        return -EINVAL;
    }
    if (manager != nullptr) {
        return 0;
    }
    manager = g_try_new0(cui_manager, 1);
    if (manager == nullptr) {
        return -ENOMEM;
    }
    manager->connection = dbus_connection_ref(connection);
    return 0;
}

void connman_manager_finalize(void) {
    if (manager == nullptr) {
        return;
    }
    manager->property_cb = nullptr;
    for (guint& id : manager->notify) {
        cui_property_update_cancel(&id);
    }
    cui_pending_drop(&manager->get_properties_call);
    cui_pending_drop(&manager->get_technologies_call);
    cui_pending_drop(&manager->get_services_call);
    remove_watch(&manager->property_watch);
    remove_watch(&manager->technology_added_watch);
    remove_watch(&manager->technology_removed_watch);
    remove_watch(&manager->services_changed_watch);
    dbus_connection_unref(manager->connection);
    g_free(manager);
    manager = nullptr;
}

int connman_manager_get_properties(connman_property_cb_t callback, void* user_data) {
    if (manager == nullptr) {
        return -EINVAL;
    }
    manager->property_cb = callback;
    manager->property_data = user_data;
    DBusMessage* message = cui_method_new(CONNMAN_MANAGER_PATH, CONNMAN_MANAGER_INTERFACE, "GetProperties");
    if (message == nullptr) {
        return -ENOMEM;
    }
    cui_pending_drop(&manager->get_properties_call);
    int result = cui_send_with_reply(manager->connection, message, -1, &manager->get_properties_call,
                                     get_properties_reply, nullptr, nullptr);
    if (result != 0) {
        return result;
    }
    if (manager->property_watch == 0) {
        manager->property_watch = watch_manager_signal("PropertyChanged", property_changed);
    }
    return 0;
}

int connman_manager_get_state(void) {
    return manager != nullptr ? manager->state : 0;
}

int connman_manager_get_offlinemode(void) {
    return manager != nullptr ? manager->offline_mode : 1;
}

int connman_manager_set_offlinemode(int offline) {
    if (manager == nullptr) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(CONNMAN_MANAGER_PATH, CONNMAN_MANAGER_INTERFACE, "SetProperty");
    if (message == nullptr) {
        return -ENOMEM;
    }
    DBusMessageIter iter;
    dbus_bool_t value = offline ? TRUE : FALSE;
    dbus_message_iter_init_append(message, &iter);
    cui_dbus_append_basic(&iter, "OfflineMode", DBUS_TYPE_BOOLEAN, &value);
    return cui_send(manager->connection, message);
}

void connman_manager_register_agent(const char* path) {
    send_agent_call("RegisterAgent", path);
}

void connman_manager_unregister_agent(const char* path) {
    send_agent_call("UnregisterAgent", path);
}

int __connman_manager_get_technologies(connman_message_cb_t callback) {
    return manager != nullptr ? send_list_call("GetTechnologies", &manager->get_technologies_call,
                                               &manager->technologies_cb, callback, get_technologies_reply)
                              : -EINVAL;
}

int __connman_manager_get_services(connman_message_cb_t callback) {
    return manager != nullptr ? send_list_call("GetServices", &manager->get_services_call,
                                               &manager->services_cb, callback, get_services_reply)
                              : -EINVAL;
}

int __connman_manager_register_technology_signals(connman_message_cb_t added, connman_message_cb_t removed) {
    if (manager == nullptr) {
        return -EINVAL;
    }
    remove_watch(&manager->technology_added_watch);
    remove_watch(&manager->technology_removed_watch);
    manager->technology_added_cb = nullptr;
    manager->technology_removed_cb = nullptr;
    if (added == nullptr && removed == nullptr) {
        return 0;
    }
    manager->technology_added_watch = watch_manager_signal("TechnologyAdded", technology_added);
    manager->technology_removed_watch = watch_manager_signal("TechnologyRemoved", technology_removed);
    if (manager->technology_added_watch == 0 || manager->technology_removed_watch == 0) {
        remove_watch(&manager->technology_added_watch);
        remove_watch(&manager->technology_removed_watch);
        return -EINVAL;
    }
    manager->technology_added_cb = added;
    manager->technology_removed_cb = removed;
    return 0;
}

int __connman_manager_register_service_signal(connman_message_cb_t callback) {
    if (manager == nullptr) {
        return -EINVAL;
    }
    remove_watch(&manager->services_changed_watch);
    manager->services_changed_cb = nullptr;
    if (callback == nullptr) {
        return 0;
    }
    manager->services_changed_watch = watch_manager_signal("ServicesChanged", services_changed);
    if (manager->services_changed_watch == 0) {
        return -EINVAL;
    }
    manager->services_changed_cb = callback;
    return 0;
}
