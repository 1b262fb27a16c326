// Proxies of a remote service's objects: one per object path and interface,
// with a cache of that interface's properties kept current from
// PropertiesChanged, and method calls and property writes with replies.
#include <cstring>
#include <new>

#include "client_data.h"
#include "object_data.h"

namespace gdbus {
namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr int kMethodCallTimeoutMs = 300000;

struct prop_entry {
    char* name = nullptr;
    int type = DBUS_TYPE_INVALID;
    DBusMessage* msg = nullptr;
};

struct method_call_data {
    GDBusReturnCallback function;
    void* user_data;
    GDBusDestroyCallback destroy;
};

struct set_property_data {
    GDBusResultCallback function;
    void* user_data;
    GDBusDestroyCallback destroy;
};

void prop_entry_free(gpointer data) {
    prop_entry* prop = static_cast<prop_entry*>(data);
    if (prop->msg != nullptr) {
        dbus_message_unref(prop->msg);
    }
    g_free(prop->name);
    delete prop;
}

// A method return whose only argument is a copy of the value at `iter`.
DBusMessage* value_message(DBusMessageIter* iter) {
    DBusMessage* msg = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    if (msg == nullptr) {
        return nullptr;
    }
    DBusMessageIter base;
    dbus_message_iter_init_append(msg, &base);
    if (!append_iter_copy(&base, iter)) {
        dbus_message_unref(msg);
        return nullptr;
    }
    return msg;
}

void add_property(GDBusProxy* proxy, const char* name, DBusMessageIter* iter, bool send_changed) {
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_VARIANT) {
        return;
    }
    DBusMessageIter value;
    dbus_message_iter_recurse(iter, &value);
    DBusMessage* msg = value_message(&value);
    if (msg == nullptr) {
        return;
    }
    prop_entry* prop = static_cast<prop_entry*>(g_hash_table_lookup(proxy->prop_list, name));
    if (prop != nullptr) {
        dbus_message_unref(prop->msg);
        prop->msg = msg;
        prop->type = dbus_message_iter_get_arg_type(&value);
    } else {
        prop = new prop_entry;
        prop->name = g_strdup(name);
        prop->type = dbus_message_iter_get_arg_type(&value);
        prop->msg = msg;
        g_hash_table_replace(proxy->prop_list, prop->name, prop);
    }
    GDBusClient* client = proxy->client;
    if (send_changed && client != nullptr && client->property_changed != nullptr) {
        DBusMessageIter cached;
        dbus_message_iter_init(prop->msg, &cached);
        client->property_changed(proxy, name, &cached, client->user_data);
    }
}

gboolean properties_changed(DBusConnection*, DBusMessage* msg, void* user_data) {
    GDBusProxy* proxy = static_cast<GDBusProxy*>(user_data);
    DBusMessageIter iter;
    if (!dbus_message_iter_init(msg, &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return TRUE;
    }
    // The change callbacks may drop the proxy from its client meanwhile.
    proxy_ref(proxy);
    dbus_message_iter_next(&iter);
    proxy_update_properties(proxy, &iter, true);
    dbus_message_iter_next(&iter);
    if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_ARRAY &&
        dbus_message_iter_get_element_type(&iter) == DBUS_TYPE_STRING) {
        DBusMessageIter names;
        dbus_message_iter_recurse(&iter, &names);
        while (dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING) {
            const char* name = nullptr;
            dbus_message_iter_get_basic(&names, &name);
            g_hash_table_remove(proxy->prop_list, name);
            GDBusClient* client = proxy->client;
            if (client != nullptr && client->property_changed != nullptr) {
                client->property_changed(proxy, name, nullptr, client->user_data);
            }
            dbus_message_iter_next(&names);
        }
    }
    g_dbus_proxy_unref(proxy);
    return TRUE;
}

void get_all_reply(DBusPendingCall* call, void* user_data) {
    GDBusProxy* proxy = static_cast<GDBusProxy*>(user_data);
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    dbus_pending_call_unref(proxy->get_all_call);
    proxy->get_all_call = nullptr;
    if (proxy->client == nullptr) {
        if (reply != nullptr) {
            dbus_message_unref(reply);
        }
        return;
    }
    GDBusClient* client = client_ref(proxy->client);
    if (reply != nullptr && dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_ERROR) {
        DBusMessageIter iter;
        if (dbus_message_iter_init(reply, &iter)) {
            proxy_update_properties(proxy, &iter, false);
        }
    }
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
    if (proxy->pending) {
        proxy->pending = false;
        if (client->proxy_added != nullptr) {
            client->proxy_added(proxy, client->user_data);
        }
    }
    g_dbus_client_unref(client);
}

void method_call_reply(DBusPendingCall* call, void* user_data) {
    method_call_data* data = static_cast<method_call_data*>(user_data);
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    if (reply != nullptr) {
        if (data->function != nullptr) {
            data->function(reply, data->user_data);
        }
        dbus_message_unref(reply);
    }
}

void method_call_data_free(void* user_data) {
    method_call_data* data = static_cast<method_call_data*>(user_data);
    if (data->destroy != nullptr) {
        data->destroy(data->user_data);
    }
    delete data;
}

void set_property_reply(DBusPendingCall* call, void* user_data) {
    set_property_data* data = static_cast<set_property_data*>(user_data);
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    DBusError error;
    dbus_error_init(&error);
    if (reply != nullptr) {
        dbus_set_error_from_message(&error, reply);
        dbus_message_unref(reply);
    }
    if (data->function != nullptr) {
        data->function(&error, data->user_data);
    }
    dbus_error_free(&error);
}

void set_property_data_free(void* user_data) {
    set_property_data* data = static_cast<set_property_data*>(user_data);
    if (data->destroy != nullptr) {
        data->destroy(data->user_data);
    }
    delete data;
}

void cancel_get_all(GDBusProxy* proxy) {
    if (proxy->get_all_call != nullptr) {
        dbus_pending_call_cancel(proxy->get_all_call);
        dbus_pending_call_unref(proxy->get_all_call);
        proxy->get_all_call = nullptr;
    }
}

}  // namespace

GDBusProxy* proxy_new(GDBusClient* client, const char* path, const char* interface) {
    GDBusProxy* proxy = new (std::nothrow) GDBusProxy;
    if (proxy == nullptr) {
        return nullptr;
    }
    proxy->client = client;
    proxy->obj_path = g_strdup(path);
    proxy->interface = g_strdup(interface);
    proxy->prop_list = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, prop_entry_free);
    proxy->watch = g_dbus_add_properties_watch(client->dbus_conn, client->service_name, proxy->obj_path,
                                               proxy->interface, properties_changed, proxy, nullptr);
    proxy->pending = true;
    proxy->ref_count = 1;
    client->proxy_list = g_list_append(client->proxy_list, proxy);
    return proxy;
}

GDBusProxy* proxy_ref(GDBusProxy* proxy) {
    g_atomic_int_inc(&proxy->ref_count);
    return proxy;
}

void proxy_remove(GDBusProxy* proxy) {
    GDBusClient* client = proxy->client;
    if (client != nullptr) {
        cancel_get_all(proxy);
        if (client->proxy_removed != nullptr) {
            client->proxy_removed(proxy, client->user_data);
        }
        g_dbus_remove_watch(client->dbus_conn, proxy->watch);
        proxy->watch = 0;
        g_hash_table_remove_all(proxy->prop_list);
        proxy->client = nullptr;
    }
    g_dbus_proxy_unref(proxy);
}

void proxy_update_properties(GDBusProxy* proxy, DBusMessageIter* iter, bool send_changed) {
    for_each_dict_entry(iter, DBUS_TYPE_STRING, [&](DBusMessageIter* key, DBusMessageIter* value) {
        const char* name = nullptr;
        dbus_message_iter_get_basic(key, &name);
        add_property(proxy, name, value, send_changed);
    });
}

void proxy_get_all(GDBusProxy* proxy) {
    GDBusClient* client = proxy->client;
    if (client == nullptr || proxy->get_all_call != nullptr) {
        return;
    }
    DBusMessage* msg =
        dbus_message_new_method_call(client->service_name, proxy->obj_path, kProperties, "GetAll");
    if (msg == nullptr) {
        return;
    }
    dbus_message_append_args(msg, DBUS_TYPE_STRING, &proxy->interface, DBUS_TYPE_INVALID);
    if (g_dbus_send_message_with_reply(client->dbus_conn, msg, &proxy->get_all_call, -1)) {
        dbus_pending_call_set_notify(proxy->get_all_call, get_all_reply, proxy, nullptr);
    } else {
        proxy->get_all_call = nullptr;
    }
    dbus_message_unref(msg);
}

GDBusProxy* g_dbus_proxy_lookup(GList* list, int* index, const char* path, const char* interface) {
    if (interface == nullptr || path == nullptr) {
        return nullptr;
    }
    int position = index != nullptr ? *index : 0;
    for (GList* l = g_list_nth(list, static_cast<guint>(position)); l != nullptr; l = l->next) {
        GDBusProxy* proxy = static_cast<GDBusProxy*>(l->data);
        if (index != nullptr) {
            (*index)++;
        }
        if (std::strcmp(proxy->interface, interface) == 0 && std::strcmp(proxy->obj_path, path) == 0) {
            return proxy;
        }
    }
    return nullptr;
}

const char* g_dbus_proxy_get_path(GDBusProxy* proxy) {
    return proxy != nullptr ? proxy->obj_path : nullptr;
}

const char* g_dbus_proxy_get_interface(GDBusProxy* proxy) {
    return proxy != nullptr ? proxy->interface : nullptr;
}

gboolean g_dbus_proxy_get_property(GDBusProxy* proxy, const char* name, DBusMessageIter* iter) {
    if (proxy == nullptr || name == nullptr || iter == nullptr) {
        return FALSE;
    }
    prop_entry* prop = static_cast<prop_entry*>(g_hash_table_lookup(proxy->prop_list, name));
    if (prop == nullptr) {
        return FALSE;
    }
    return dbus_message_iter_init(prop->msg, iter);
}

gboolean g_dbus_proxy_set_property_basic(GDBusProxy* proxy, const char* name, int type, const void* value,
                                         GDBusResultCallback function, void* user_data,
                                         GDBusDestroyCallback destroy) {
    if (proxy == nullptr || name == nullptr || value == nullptr || !dbus_type_is_basic(type) ||
        proxy->client == nullptr) {
        return FALSE;
    }
    GDBusClient* client = proxy->client;
    set_property_data* data = new (std::nothrow) set_property_data{function, user_data, destroy};
    if (data == nullptr) {
        return FALSE;
    }
    DBusMessage* msg =
        dbus_message_new_method_call(client->service_name, proxy->obj_path, kProperties, "Set");
    if (msg == nullptr) {
        delete data;
        return FALSE;
    }
    char signature[2] = {static_cast<char>(type), '\0'};
    DBusMessageIter iter, variant;
    dbus_message_iter_init_append(msg, &iter);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &proxy->interface);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &name);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(&iter, &variant);

    DBusPendingCall* call = nullptr;
    if (!g_dbus_send_message_with_reply(client->dbus_conn, msg, &call, -1)) {
        dbus_message_unref(msg);
        delete data;
        return FALSE;
    }
    dbus_pending_call_set_notify(call, set_property_reply, data, set_property_data_free);
    dbus_pending_call_unref(call);
    dbus_message_unref(msg);
    return TRUE;
}

gboolean g_dbus_proxy_method_call(GDBusProxy* proxy, const char* method, GDBusSetupCallback setup,
                                  GDBusReturnCallback function, void* user_data,
                                  GDBusDestroyCallback destroy) {
    if (proxy == nullptr || method == nullptr || proxy->client == nullptr) {
        return FALSE;
    }
    GDBusClient* client = proxy->client;
    DBusMessage* msg =
        dbus_message_new_method_call(client->service_name, proxy->obj_path, proxy->interface, method);
    if (msg == nullptr) {
        return FALSE;
    }
    if (setup != nullptr) {
        DBusMessageIter iter;
        dbus_message_iter_init_append(msg, &iter);
        setup(&iter, user_data);
    }
    if (function == nullptr) {
        if (!g_dbus_send_message(client->dbus_conn, msg)) {
            return FALSE;
        }
        // No reply will come to hand the user data to.
        if (destroy != nullptr) {
            destroy(user_data);
        }
        return TRUE;
    }
    method_call_data* data = new (std::nothrow) method_call_data{function, user_data, destroy};
    if (data == nullptr) {
        dbus_message_unref(msg);
        return FALSE;
    }
    DBusPendingCall* call = nullptr;
    if (!g_dbus_send_message_with_reply(client->dbus_conn, msg, &call, kMethodCallTimeoutMs)) {
        dbus_message_unref(msg);
        delete data;
        return FALSE;
    }
    dbus_pending_call_set_notify(call, method_call_reply, data, method_call_data_free);
    dbus_pending_call_unref(call);
    dbus_message_unref(msg);
    return TRUE;
}

GDBusProxy* g_dbus_proxy_ref(GDBusProxy* proxy) {
    return proxy != nullptr ? proxy_ref(proxy) : nullptr;
}

void g_dbus_proxy_unref(GDBusProxy* proxy) {
    if (proxy == nullptr || !g_atomic_int_dec_and_test(&proxy->ref_count)) {
        return;
    }
    cancel_get_all(proxy);
    g_hash_table_destroy(proxy->prop_list);
    g_free(proxy->obj_path);
    g_free(proxy->interface);
    delete proxy;
}

}  // namespace gdbus
