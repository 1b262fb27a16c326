// Client of one remote service: follows the service on the bus, mirrors its
// object tree (ObjectManager) as proxies, and hands its other signals on.
#include <cstring>

#include "client_data.h"
#include "object_data.h"
#include "watch_internal.h"

namespace gdbus {
namespace {

constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";

void modify_match_reply(DBusPendingCall* call, void*) {
    // Only checked for an error, which is dropped.
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
}

void modify_match(DBusConnection* conn, const char* member, const char* rule) {
    DBusMessage* msg =
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, member);
    if (msg == nullptr) {
        return;
    }
    dbus_message_append_args(msg, DBUS_TYPE_STRING, &rule, DBUS_TYPE_INVALID);
    DBusPendingCall* call = nullptr;
    if (g_dbus_send_message_with_reply(conn, msg, &call, -1)) {
        dbus_pending_call_set_notify(call, modify_match_reply, nullptr, nullptr);
        dbus_pending_call_unref(call);
    }
    dbus_message_unref(msg);
}

GDBusProxy* proxy_in_list(GDBusClient* client, const char* path, const char* interface) {
    return g_dbus_proxy_lookup(client->proxy_list, nullptr, path, interface);
}

void refresh_properties(GDBusClient* client) {
    for (GList* l = client->proxy_list; l != nullptr; l = l->next) {
        GDBusProxy* proxy = static_cast<GDBusProxy*>(l->data);
        if (proxy->pending) {
            proxy_get_all(proxy);
        }
    }
}

// {interface: {property: value}} of one object path.
void parse_interfaces(GDBusClient* client, const char* path, DBusMessageIter* iter) {
    for_each_dict_entry(iter, DBUS_TYPE_STRING, [&](DBusMessageIter* key, DBusMessageIter* properties) {
        const char* interface = nullptr;
        dbus_message_iter_get_basic(key, &interface);
        if (std::strcmp(interface, kIntrospectable) == 0 || std::strcmp(interface, kProperties) == 0) {
            return;
        }
        GDBusProxy* proxy = proxy_in_list(client, path, interface);
        if (proxy != nullptr && !proxy->pending) {
            proxy_update_properties(proxy, properties, false);
            return;
        }
        if (proxy == nullptr) {
            proxy = proxy_new(client, path, interface);
            if (proxy == nullptr) {
                return;
            }
        }
        proxy_update_properties(proxy, properties, false);
        if (proxy->pending) {
            proxy->pending = false;
            if (client->proxy_added != nullptr) {
                client->proxy_added(proxy, client->user_data);
            }
        }
    });
}

void get_managed_objects_reply(DBusPendingCall* call, void* user_data) {
    GDBusClient* client = client_ref(static_cast<GDBusClient*>(user_data));
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    DBusMessageIter iter;
    if (reply != nullptr && dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_ERROR &&
        dbus_message_iter_init(reply, &iter)) {
        for_each_dict_entry(&iter, DBUS_TYPE_OBJECT_PATH,
                            [&](DBusMessageIter* key, DBusMessageIter* interfaces) {
                                const char* path = nullptr;
                                dbus_message_iter_get_basic(key, &path);
                                parse_interfaces(client, path, interfaces);
                            });
    }
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
    // Still in flight for the callbacks: a fetch they ask for is this one.
    if (client->ready_func != nullptr) {
        client->ready_func(client, client->ready_data);
    }
    dbus_pending_call_unref(client->get_objects_call);
    client->get_objects_call = nullptr;
    refresh_properties(client);
    g_dbus_client_unref(client);
}

void get_managed_objects(GDBusClient* client) {
    if (!client->connected) {
        return;
    }
    if ((client->proxy_added == nullptr && client->proxy_removed == nullptr) ||
        client->root_path == nullptr) {
        refresh_properties(client);
        return;
    }
    if (client->get_objects_call != nullptr) {
        return;
    }
    DBusMessage* msg = dbus_message_new_method_call(client->service_name, client->root_path, kObjectManager,
                                                    "GetManagedObjects");
    if (msg == nullptr) {
        return;
    }
    if (g_dbus_send_message_with_reply(client->dbus_conn, msg, &client->get_objects_call, -1)) {
        dbus_pending_call_set_notify(client->get_objects_call, get_managed_objects_reply, client, nullptr);
    } else {
        client->get_objects_call = nullptr;
    }
    dbus_message_unref(msg);
}

void remove_all_proxies(GDBusClient* client) {
    // Taken off first: the removal callbacks may look at the client.
    GList* list = client->proxy_list;
    client->proxy_list = nullptr;
    for (GList* l = list; l != nullptr; l = l->next) {
        proxy_remove(static_cast<GDBusProxy*>(l->data));
    }
    g_list_free(list);
}

void service_connect(DBusConnection* conn, void* user_data) {
    GDBusClient* client = client_ref(static_cast<GDBusClient*>(user_data));
    client->connected = true;
    get_managed_objects(client);
    if (client->connect_func != nullptr) {
        client->connect_func(conn, client->connect_data);
    }
    g_dbus_client_unref(client);
}

void service_disconnect(DBusConnection* conn, void* user_data) {
    GDBusClient* client = static_cast<GDBusClient*>(user_data);
    client->connected = false;
    remove_all_proxies(client);
    if (client->disconn_func != nullptr) {
        client->disconn_func(conn, client->disconn_data);
    }
}

gboolean interfaces_added(DBusConnection*, DBusMessage* msg, void* user_data) {
    GDBusClient* client = static_cast<GDBusClient*>(user_data);
    DBusMessageIter iter;
    if (!dbus_message_iter_init(msg, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_OBJECT_PATH) {
        return TRUE;
    }
    const char* path = nullptr;
    dbus_message_iter_get_basic(&iter, &path);
    dbus_message_iter_next(&iter);
    client_ref(client);
    parse_interfaces(client, path, &iter);
    g_dbus_client_unref(client);
    return TRUE;
}

gboolean interfaces_removed(DBusConnection*, DBusMessage* msg, void* user_data) {
    GDBusClient* client = static_cast<GDBusClient*>(user_data);
    DBusMessageIter iter;
    if (!dbus_message_iter_init(msg, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_OBJECT_PATH) {
        return TRUE;
    }
    const char* path = nullptr;
    dbus_message_iter_get_basic(&iter, &path);
    dbus_message_iter_next(&iter);
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY) {
        return TRUE;
    }
    client_ref(client);
    DBusMessageIter names;
    dbus_message_iter_recurse(&iter, &names);
    while (dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING) {
        const char* interface = nullptr;
        dbus_message_iter_get_basic(&names, &interface);
        GDBusProxy* proxy = proxy_in_list(client, path, interface);
        if (proxy != nullptr) {
            client->proxy_list = g_list_remove(client->proxy_list, proxy);
            proxy_remove(proxy);
        }
        dbus_message_iter_next(&names);
    }
    g_dbus_client_unref(client);
    return TRUE;
}

DBusHandlerResult message_filter(DBusConnection* connection, DBusMessage* message, void* user_data) {
    GDBusClient* client = static_cast<GDBusClient*>(user_data);
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const char* sender = dbus_message_get_sender(message);
    const char* path = dbus_message_get_path(message);
    const char* interface = dbus_message_get_interface(message);
    if (sender == nullptr || path == nullptr) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (client->base_path != nullptr && !g_str_has_prefix(path, client->base_path)) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (interface != nullptr && std::strcmp(interface, kProperties) == 0) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    // Only the service's current owner speaks for it.
    const char* owner = watch_name_owner(connection, client->service_name);
    if (owner == nullptr || std::strcmp(sender, owner) != 0) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (client->signal_func != nullptr) {
        client->signal_func(connection, message, client->signal_data);
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

GDBusClient* client_ref(GDBusClient* client) {
    g_atomic_int_inc(&client->ref_count);
    return client;
}

GDBusClient* g_dbus_client_new(DBusConnection* connection, const char* service, const char* path) {
    if (connection == nullptr || service == nullptr) {
        return nullptr;
    }
    GDBusClient* client = new GDBusClient;
    if (!dbus_connection_add_filter(connection, message_filter, client, nullptr)) {
        delete client;
        return nullptr;
    }
    client->dbus_conn = dbus_connection_ref(connection);
    client->service_name = g_strdup(service);
    client->base_path = g_strdup(path);
    client->root_path = g_strdup("/");
    client->connected = false;
    client->ref_count = 1;
    client->watch =
        g_dbus_add_service_watch(connection, service, service_connect, service_disconnect, client, nullptr);
    client->added_watch = g_dbus_add_signal_watch(connection, service, client->root_path, kObjectManager,
                                                  "InterfacesAdded", interfaces_added, client, nullptr);
    client->removed_watch = g_dbus_add_signal_watch(connection, service, client->root_path, kObjectManager,
                                                    "InterfacesRemoved", interfaces_removed, client, nullptr);
    if (path != nullptr) {
        client->match_rules.push_back(
            g_strdup_printf("type='signal',sender='%s',path_namespace='%s'", service, path));
    }
    for (char* rule : client->match_rules) {
        modify_match(connection, "AddMatch", rule);
    }
    return client;
}

void g_dbus_client_unref(GDBusClient* client) {
    if (client == nullptr || !g_atomic_int_dec_and_test(&client->ref_count)) {
        return;
    }
    if (client->get_objects_call != nullptr) {
        dbus_pending_call_cancel(client->get_objects_call);
        dbus_pending_call_unref(client->get_objects_call);
        client->get_objects_call = nullptr;
    }
    for (char* rule : client->match_rules) {
        modify_match(client->dbus_conn, "RemoveMatch", rule);
        g_free(rule);
    }
    client->match_rules.clear();
    dbus_connection_remove_filter(client->dbus_conn, message_filter, client);
    remove_all_proxies(client);
    if (client->disconn_func != nullptr && client->connected) {
        client->disconn_func(client->dbus_conn, client->disconn_data);
    }
    g_dbus_remove_watch(client->dbus_conn, client->watch);
    g_dbus_remove_watch(client->dbus_conn, client->added_watch);
    g_dbus_remove_watch(client->dbus_conn, client->removed_watch);
    dbus_connection_unref(client->dbus_conn);
    g_free(client->service_name);
    g_free(client->base_path);
    g_free(client->root_path);
    delete client;
}

gboolean g_dbus_client_set_connect_watch(GDBusClient* client, GDBusWatchCallback function, void* user_data) {
    if (client == nullptr) {
        return FALSE;
    }
    client->connect_func = function;
    client->connect_data = user_data;
    return TRUE;
}

gboolean g_dbus_client_set_disconnect_watch(GDBusClient* client, GDBusWatchCallback function,
                                            void* user_data) {
    if (client == nullptr) {
        return FALSE;
    }
    client->disconn_func = function;
    client->disconn_data = user_data;
    return TRUE;
}

gboolean g_dbus_client_set_signal_watch(GDBusClient* client, GDBusSignalCallback function, void* user_data) {
    if (client == nullptr) {
        return FALSE;
    }
    client->signal_func = function;
    client->signal_data = user_data;
    return TRUE;
}

gboolean g_dbus_client_set_ready_watch(GDBusClient* client, GDBusClientCallback function, void* user_data) {
    if (client == nullptr) {
        return FALSE;
    }
    client->ready_func = function;
    client->ready_data = user_data;
    return TRUE;
}

gboolean g_dbus_client_set_proxy_handlers(GDBusClient* client, GDBusProxyCallback proxy_added,
                                          GDBusProxyCallback proxy_removed,
                                          GDBusPropertyCallback property_changed, void* user_data) {
    if (client == nullptr) {
        return FALSE;
    }
    client->proxy_added = proxy_added;
    client->proxy_removed = proxy_removed;
    client->property_changed = property_changed;
    client->user_data = user_data;
    if ((proxy_added != nullptr || proxy_removed != nullptr || property_changed != nullptr) &&
        client->connected) {
        get_managed_objects(client);
    }
    return TRUE;
}

}  // namespace gdbus
