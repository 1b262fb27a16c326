// The daemon's services ("net.connman.Service"): the list refreshed in two
// passes of GetServices and followed through ServicesChanged, the cached
// properties with queued notifications, and the calls on one service.
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "client_internal.h"
#include "cui_dbus.h"
#include "gdbus.h"
#include "property_records.h"
#include "service_record.h"

namespace {

struct cui_service_if {
    DBusConnection* connection;
    int second_pass;
    GHashTable* table;
    GSList* order;
    connman_path_cb_t removed_cb;
    connman_refresh_cb_t refresh_cb;
    connman_refresh_cb_t scan_cb;
    guint refresh_id;
    void* user_data;
    connman_property_cb_t property_cb;
    void* property_data;
    cui_service* selected;
};

struct cui_property_call {
    cui_service* service;
    int index;
};

struct cui_method_call {
    connman_reply_cb_t callback;
    void* user_data;
};

cui_service_if* service_if = nullptr;

void services_reply(DBusMessageIter* iter);

cui_service* find(const char* path) {
    if (service_if == nullptr || path == nullptr) {
        return nullptr;
    }
    if (auto* service = static_cast<cui_service*>(g_hash_table_lookup(service_if->table, path))) {
        return service;
    }
    if (service_if->selected != nullptr && std::strcmp(service_if->selected->path, path) == 0) {
        return service_if->selected;
    }
    return nullptr;
}

// The selection keeps its record alive after the table lets go of it.
void service_free(gpointer data) {
    cui_service* service = static_cast<cui_service*>(data);
    if (service_if != nullptr && service == service_if->selected) {
        return;
    }
    service_destroy(service, service_if != nullptr ? service_if->connection : nullptr);
}

gboolean run_notification(gpointer data) {
    run_property_update<cui_service>(static_cast<cui_property_update*>(data), find, service_if->property_cb,
                                     service_if->property_data);
    return G_SOURCE_REMOVE;
}

void parse_property(cui_service* service, DBusMessageIter* iter) {
    int index = service_parse_property(service, iter);
    if (index == kServiceNoProperty ||
        (service_if->property_cb == nullptr && service->property_cb == nullptr)) {
        return;
    }
    cui_property_update_queue(&service->notify[index], index, service->path,
                              Service_updatable_properties[index], 0, run_notification);
}

int parse_entry(DBusMessageIter* entry, void* data) {
    parse_property(static_cast<cui_service*>(data), entry);
    return 0;
}

gboolean property_changed(DBusConnection*, DBusMessage* message, void* data) {
    DBusMessageIter iter;
    if (service_if != nullptr && dbus_message_iter_init(message, &iter)) {
        parse_property(static_cast<cui_service*>(data), &iter);
    }
    return TRUE;
}

void update_or_create(const char* path, DBusMessageIter* dict) {
    cui_service* service = static_cast<cui_service*>(g_hash_table_lookup(service_if->table, path));
    if (service == nullptr && service_if->selected != nullptr &&
        std::strcmp(service_if->selected->path, path) == 0) {
        service = service_if->selected;
        g_hash_table_insert(service_if->table, service->path, service);
    }
    if (service == nullptr) {
        service = service_new(path);
        g_hash_table_insert(service_if->table, service->path, service);
        service->property_watch = gdbus::g_dbus_add_signal_watch(
            service_if->connection, CONNMAN_SERVICE, service->path, CONNMAN_SERVICE_INTERFACE,
            "PropertyChanged", property_changed, service, nullptr);
    }
    service_if->order = g_slist_append(service_if->order, service->path);
    cui_dbus_foreach_dict_entry(dict, parse_entry, service);
}

// Every (path, properties) structure of the array at `iter`, in order.
void parse_services(DBusMessageIter* iter) {
    DBusMessageIter array;
    dbus_message_iter_recurse(iter, &array);
    while (dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRUCT) {
        DBusMessageIter member;
        const char* path = nullptr;
        dbus_message_iter_recurse(&array, &member);
        if (cui_dbus_get_basic(&member, DBUS_TYPE_OBJECT_PATH, &path) == 0) {
            dbus_message_iter_next(&member);
            update_or_create(path, &member);
        }
        dbus_message_iter_next(&array);
    }
}

void clear_order() {
    g_slist_free(service_if->order);
    service_if->order = nullptr;
}

gboolean run_refresh(gpointer) {
    service_if->refresh_id = 0;
    if (service_if->refresh_cb != nullptr) {
        service_if->refresh_cb(service_if->user_data, nullptr);
    }
    return G_SOURCE_REMOVE;
}

void queue_refresh() {
    if (service_if->refresh_cb == nullptr) {
        return;
    }
    if (service_if->refresh_id != 0) {
        g_source_remove(service_if->refresh_id);
    }
    service_if->refresh_id = g_timeout_add_full(G_PRIORITY_DEFAULT, 0, run_refresh, nullptr, nullptr);
}

void services_reply(DBusMessageIter* iter) {
    if (service_if == nullptr) {
        return;
    }
    clear_order();
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY) {
        return;
    }
    parse_services(iter);
    if (service_if->second_pass == 0) {
        service_if->second_pass = 1;
        __connman_manager_get_services(services_reply);
    } else {
        queue_refresh();
    }
}

void services_changed(DBusMessageIter* iter) {
    if (service_if == nullptr || dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY) {
        return;
    }
    clear_order();
    parse_services(iter);
    dbus_message_iter_next(iter);
    if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_ARRAY) {
        DBusMessageIter removed;
        dbus_message_iter_recurse(iter, &removed);
        while (dbus_message_iter_get_arg_type(&removed) == DBUS_TYPE_OBJECT_PATH) {
            const char* path = nullptr;
            dbus_message_iter_get_basic(&removed, &path);
            if (g_hash_table_remove(service_if->table, path) && service_if->removed_cb != nullptr) {
                service_if->removed_cb(path);
            }
            if (service_if == nullptr) {
                return;
            }
            dbus_message_iter_next(&removed);
        }
    }
    if (service_if->second_pass == 1) {
        queue_refresh();
    }
}

void wifi_scanned(void*) {
    if (service_if != nullptr && service_if->scan_cb != nullptr) {
        service_if->scan_cb(service_if->user_data, nullptr);
    }
}

DBusConnection* live_connection() {
    return service_if != nullptr ? connman_interface_connection() : nullptr;
}

int send_simple(const char* path, const char* method) {
    cui_service* service = find(path);
    DBusConnection* connection = live_connection();
    if (service == nullptr || connection == nullptr) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(service->path, CONNMAN_SERVICE_INTERFACE, method);
    if (message == nullptr) {
        return -ENOMEM;
    }
    return cui_send(connection, message);
}

int error_code(const char* name) {
    static const struct {
        const char* name;
        int code;
    } kErrors[] = {
        {"org.freedesktop.DBus.Error.UnknownMethod", -EOPNOTSUPP},
        {"org.freedesktop.DBus.Error.UnknownProperty", -ENOENT},
        {"org.freedesktop.DBus.Error.UnknownObject", -ENODEV},
        {"net.connman.Error.AlreadyEnabled", -EALREADY},
        {"net.connman.Error.AlreadyDisabled", -EALREADY},
    };
    for (const auto& entry : kErrors) {
        if (g_strcmp0(name, entry.name) == 0) {
            return entry.code;
        }
    }
    return -EINVAL;
}

void method_reply(DBusPendingCall* call, void* data) {
    cui_method_call* context = static_cast<cui_method_call*>(data);
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    dbus_pending_call_unref(call);
    if (reply == nullptr) {
        return;
    }
    if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
        DBusError error;
        dbus_error_init(&error);
        dbus_set_error_from_message(&error, reply);
        context->callback(nullptr, error_code(error.name), error.message, context->user_data);
        dbus_error_free(&error);
    } else {
        DBusMessageIter iter;
        dbus_message_iter_init(reply, &iter);
        context->callback(&iter, 0, nullptr, context->user_data);
    }
    dbus_message_unref(reply);
}

int send_with_callback(const char* path, const char* method, connman_reply_cb_t callback, void* user_data) {
    if (callback == nullptr) {
        return send_simple(path, method);
    }
    cui_service* service = find(path);
    DBusConnection* connection = live_connection();
    if (service == nullptr || connection == nullptr) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(service->path, CONNMAN_SERVICE_INTERFACE, method);
    cui_method_call* context = g_try_new0(cui_method_call, 1);
    if (message == nullptr || context == nullptr) {
        if (message != nullptr) {
            dbus_message_unref(message);
        }
        g_free(context);
        return -ENOMEM;
    }
    context->callback = callback;
    context->user_data = user_data;
    // The reply owns the call's last reference: nothing cancels it.
    DBusPendingCall* call = nullptr;
    return cui_send_with_reply(connection, message, DBUS_TIMEOUT_INFINITE, &call, method_reply, context,
                               g_free);
}

void set_property_reply(DBusPendingCall* call, void* data) {
    cui_property_call* context = static_cast<cui_property_call*>(data);
    cui_service* service = context->service;
    int index = context->index;
    DBusMessage* reply = take_set_property_reply(service, index, call);
    if (reply == nullptr) {
        return;
    }
    if (service->error_cb != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
        cui_property_update_queue(&service->error_notify[index], index, service->path,
                                  Service_updatable_properties[index], -1, run_notification);
    }
    dbus_message_unref(reply);
}

void append_string_array(DBusMessageIter* array, void* data) {
    for (char** item = static_cast<char**>(data); item != nullptr && *item != nullptr; ++item) {
        dbus_message_iter_append_basic(array, DBUS_TYPE_STRING, item);
    }
}

void append_string_entry(DBusMessageIter* dict, const char* key, const char* value) {
    cui_dbus_append_dict_entry(dict, key, CUI_DBUS_BASIC, DBUS_TYPE_STRING, 0, nullptr, &value);
}

void append_ipv4(DBusMessageIter* dict, void* data) {
    const cui_ipv4* ipv4 = static_cast<const cui_ipv4*>(data);
    append_string_entry(dict, "Method", ipv4->method);
    append_string_entry(dict, "Address", ipv4->address);
    append_string_entry(dict, "Netmask", ipv4->netmask);
    append_string_entry(dict, "Gateway", ipv4->gateway);
}

void append_ipv6(DBusMessageIter* dict, void* data) {
    const cui_ipv6* ipv6 = static_cast<const cui_ipv6*>(data);
    append_string_entry(dict, "Method", ipv6->method);
    append_string_entry(dict, "Address", ipv6->address);
    cui_dbus_append_dict_entry(dict, "PrefixLength", CUI_DBUS_BASIC, DBUS_TYPE_BYTE, 0, nullptr,
                               &ipv6->prefix_length);
    append_string_entry(dict, "Gateway", ipv6->gateway);
    append_string_entry(dict, "Privacy", ipv6->privacy);
}

void append_split(DBusMessageIter* dict, const char* key, const char* joined) {
    char** parts = joined != nullptr ? g_strsplit(joined, ";", -1) : nullptr;
    cui_dbus_append_dict_entry(dict, key, CUI_DBUS_ARRAY, DBUS_TYPE_STRING, 0, append_string_array, parts);
    g_strfreev(parts);
}

void append_proxy(DBusMessageIter* dict, void* data) {
    const cui_proxy* proxy = static_cast<const cui_proxy*>(data);
    append_string_entry(dict, "Method", proxy->method);
    append_string_entry(dict, "URL", proxy->url);
    append_split(dict, "Servers", proxy->servers);
    append_split(dict, "Excludes", proxy->excludes);
}

bool strings_valid(const void* data) {
    for (char* const* item = static_cast<char* const*>(data); item != nullptr && *item != nullptr; ++item) {
        if (!cui_dbus_text_valid(*item)) {
            return false;
        }
    }
    return true;
}

bool texts_valid(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (!cui_dbus_text_valid(text)) {
            return false;
        }
    }
    return true;
}

// What set_property would append, checked before anything is: libdbus
// aborts on a string that is not UTF-8.
bool value_valid(int index, int type, const void* value) {
    switch (index) {
        case 7:
        case 9:
        case 11:
            return strings_valid(value);
        case 13: {
            const cui_ipv4* v = static_cast<const cui_ipv4*>(value);
            return v != nullptr && texts_valid({v->method, v->address, v->netmask, v->gateway});
        }
        case 15: {
            const cui_ipv6* v = static_cast<const cui_ipv6*>(value);
            return v != nullptr && texts_valid({v->method, v->address, v->gateway, v->privacy});
        }
        case 17: {
            const cui_proxy* v = static_cast<const cui_proxy*>(value);
            return v != nullptr && texts_valid({v->method, v->url}) &&
                   (v->servers == nullptr || cui_dbus_text_valid(v->servers)) &&
                   (v->excludes == nullptr || cui_dbus_text_valid(v->excludes));
        }
        default:
            return cui_dbus_basic_valid(type, value);
    }
}

int set_property(const char* path, int index, int type, const void* value) {
    cui_service* service = find(path);
    DBusConnection* connection = live_connection();
    if (service == nullptr || connection == nullptr || service->set_property_call[index] != nullptr ||
        !value_valid(index, type, value)) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(service->path, CONNMAN_SERVICE_INTERFACE, "SetProperty");
    cui_property_call* context = g_try_new0(cui_property_call, 1);
    if (message == nullptr || context == nullptr) {
        if (message != nullptr) {
            dbus_message_unref(message);
        }
        g_free(context);
        return -ENOMEM;
    }
    context->service = service;
    context->index = index;
    const char* name = Service_updatable_properties[index];
    DBusMessageIter iter;
    dbus_message_iter_init_append(message, &iter);
    switch (index) {
        case 7:
        case 9:
        case 11:
            cui_dbus_append_array(&iter, name, DBUS_TYPE_STRING, append_string_array,
                                  const_cast<void*>(value));
            break;
        case 13:
            cui_dbus_append_dict(&iter, name, append_ipv4, const_cast<void*>(value));
            break;
        case 15:
            cui_dbus_append_dict(&iter, name, append_ipv6, const_cast<void*>(value));
            break;
        case 17:
            cui_dbus_append_dict(&iter, name, append_proxy, const_cast<void*>(value));
            break;
        default:
            cui_dbus_append_basic(&iter, name, type, value);
            break;
    }
    return cui_send_with_reply(connection, message, -1, &service->set_property_call[index],
                               set_property_reply, context, g_free);
}

// A ";"-separated text as the string array of a configuration property;
// nothing is sent when it equals the cached text.
int set_joined_config(const char* path, int index, const char* text, char* cui_service::*field) {
    cui_service* service = find(path);
    if (service == nullptr) {
        return -EINVAL;
    }
    if (g_strcmp0(service->*field, text) == 0) {
        return 0;
    }
    char** parts = g_strsplit(text != nullptr ? text : "", ";", -1);
    if (parts == nullptr) {
        return -ENOMEM;
    }
    int result = set_property(path, index, DBUS_TYPE_ARRAY, parts);
    g_strfreev(parts);
    return result;
}

template <typename T>
T* field_of(const char* path, T* cui_service::*field) {
    cui_service* service = find(path);
    return service != nullptr ? service->*field : nullptr;
}

template <typename T>
T value_of(const char* path, T cui_service::*field, T fallback) {
    cui_service* service = find(path);
    return service != nullptr ? service->*field : fallback;
}

}  // namespace

int connman_service_init(void) {
    DBusConnection* connection = connman_interface_connection();
    if (connection == nullptr) {
        return -EINVAL;
    }
    if (service_if != nullptr) {
        return 0;
    }
    service_if = g_try_new0(cui_service_if, 1);
    if (service_if == nullptr) {
        return -ENOMEM;
    }
    service_if->table = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, service_free);
    service_if->connection = dbus_connection_ref(connection);
    return 0;
}

void connman_service_finalize(void) {
    if (service_if == nullptr) {
        return;
    }
    __connman_manager_register_service_signal(nullptr);
    __connman_manager_get_services(nullptr);
    if (service_if->refresh_id != 0) {
        g_source_remove(service_if->refresh_id);
    }
    connman_service_deselect();
    clear_order();
    g_hash_table_destroy(service_if->table);
    dbus_connection_unref(service_if->connection);
    g_free(service_if);
    service_if = nullptr;
}

int connman_service_refresh_services_list(connman_refresh_cb_t refresh, connman_refresh_cb_t scan,
                                          void* user_data) {
    if (service_if == nullptr) {
        return -EINVAL;
    }
    service_if->second_pass = 0;
    GList* technologies = connman_technology_get_technologies();
    if (technologies == nullptr) {
        return -EINVAL;
    }
    const char* wifi = nullptr;
    for (GList* item = technologies; item != nullptr; item = item->next) {
        const char* path = static_cast<const char*>(item->data);
        if (g_strcmp0(connman_technology_get_type(path), "wifi") == 0) {
            wifi = path;
            break;
        }
    }
    service_if->refresh_cb = refresh;
    service_if->scan_cb = scan;
    service_if->user_data = user_data;
    bool powered = wifi != nullptr && connman_technology_is_enabled(wifi);
    if (powered) {
        __connman_manager_register_service_signal(services_changed);
        connman_technology_scan(wifi, wifi_scanned, nullptr);
    }
    g_list_free(technologies);
    __connman_manager_get_services(services_reply);
    if (!powered && scan != nullptr) {
        scan(user_data, nullptr);
    }
    return 0;
}

GSList* connman_service_get_services(void) {
    return service_if != nullptr ? g_slist_copy(service_if->order) : nullptr;
}

int connman_service_get_services_count(void) {
    return service_if != nullptr ? static_cast<int>(g_slist_length(service_if->order)) : 0;
}

void connman_service_free_services_list(void) {
    if (service_if == nullptr) {
        return;
    }
    __connman_manager_register_service_signal(nullptr);
    clear_order();
    g_hash_table_remove_all(service_if->table);
}

void connman_service_set_global_property_callback(connman_property_cb_t callback, void* user_data) {
    if (service_if != nullptr) {
        service_if->property_cb = callback;
        service_if->property_data = user_data;
    }
}

void connman_service_set_property_changed_callback(const char* path, connman_property_cb_t callback,
                                                   void* user_data) {
    if (cui_service* service = find(path)) {
        service->property_cb = callback;
        service->property_data = user_data;
    }
}

void connman_service_set_property_error_callback(const char* path, connman_property_error_cb_t callback,
                                                 void* user_data) {
    if (cui_service* service = find(path)) {
        service->error_cb = callback;
        service->error_data = user_data;
    }
}

void connman_service_set_removed_callback(connman_path_cb_t callback) {
    if (service_if != nullptr) {
        service_if->removed_cb = callback;
    }
}

const char* connman_service_get_name(const char* path) {
    return field_of(path, &cui_service::name);
}

const char* connman_service_get_type(const char* path) {
    return field_of(path, &cui_service::type);
}

const char* connman_service_get_error(const char* path) {
    return field_of(path, &cui_service::error);
}

const char* connman_service_get_security(const char* path) {
    return field_of(path, &cui_service::security);
}

int connman_service_get_state(const char* path) {
    return value_of(path, &cui_service::state, static_cast<int>(CUI_STATE_OFFLINE));
}

unsigned char connman_service_get_strength(const char* path) {
    return value_of(path, &cui_service::strength, static_cast<unsigned char>(0));
}

int connman_service_is_favorite(const char* path) {
    return value_of(path, &cui_service::favorite, 0);
}

int connman_service_is_immutable(const char* path) {
    return value_of(path, &cui_service::immutable, 0);
}

int connman_service_is_autoconnect(const char* path) {
    return value_of(path, &cui_service::autoconnect, 0);
}

int connman_service_is_roaming(const char* path) {
    return value_of(path, &cui_service::roaming, 0);
}

int connman_service_is_connected(const char* path) {
    int state = connman_service_get_state(path);
    return state == CUI_STATE_READY || state == CUI_STATE_ONLINE ? 1 : 0;
}

const char* connman_service_get_nameservers(const char* path) {
    return field_of(path, &cui_service::nameservers);
}

const char* connman_service_get_nameservers_config(const char* path) {
    return field_of(path, &cui_service::nameservers_config);
}

const char* connman_service_get_timeservers(const char* path) {
    return field_of(path, &cui_service::timeservers);
}

const char* connman_service_get_timeservers_config(const char* path) {
    return field_of(path, &cui_service::timeservers_config);
}

const char* connman_service_get_domains(const char* path) {
    return field_of(path, &cui_service::domains);
}

const char* connman_service_get_domains_config(const char* path) {
    return field_of(path, &cui_service::domains_config);
}

const cui_ipv4* connman_service_get_ipv4(const char* path) {
    return field_of(path, &cui_service::ipv4);
}

const cui_ipv4* connman_service_get_ipv4_config(const char* path) {
    return field_of(path, &cui_service::ipv4_config);
}

const cui_ipv6* connman_service_get_ipv6(const char* path) {
    return field_of(path, &cui_service::ipv6);
}

const cui_ipv6* connman_service_get_ipv6_config(const char* path) {
    return field_of(path, &cui_service::ipv6_config);
}

const cui_proxy* connman_service_get_proxy(const char* path) {
    return field_of(path, &cui_service::proxy);
}

const cui_proxy* connman_service_get_proxy_config(const char* path) {
    return field_of(path, &cui_service::proxy_config);
}

const cui_provider* connman_service_get_provider(const char* path) {
    return field_of(path, &cui_service::provider);
}

const cui_ethernet* connman_service_get_ethernet(const char* path) {
    return field_of(path, &cui_service::ethernet);
}

int connman_service_select(const char* path) {
    cui_service* service = find(path);
    if (service == nullptr) {
        return -EINVAL;
    }
    cui_service* previous = service_if->selected;
    service_if->selected = service;
    if (previous != nullptr && previous != service &&
        g_hash_table_lookup(service_if->table, previous->path) != previous) {
        service_destroy(previous, service_if->connection);
    }
    return 0;
}

void connman_service_deselect(void) {
    if (service_if == nullptr || service_if->selected == nullptr) {
        return;
    }
    cui_service* previous = service_if->selected;
    service_if->selected = nullptr;
    if (g_hash_table_lookup(service_if->table, previous->path) != previous) {
        service_destroy(previous, service_if->connection);
    }
}

const char* connman_service_get_selected(void) {
    return service_if != nullptr && service_if->selected != nullptr ? service_if->selected->path : nullptr;
}

int connman_service_connect(const char* path) {
    return send_simple(path, "Connect");
}

int connman_service_disconnect(const char* path) {
    return send_simple(path, "Disconnect");
}

int connman_service_remove(const char* path) {
    return send_simple(path, "Remove");
}

int connman_service_connect_cb(const char* path, connman_reply_cb_t callback, void* user_data) {
    return send_with_callback(path, "Connect", callback, user_data);
}

int connman_service_disconnect_cb(const char* path, connman_reply_cb_t callback, void* user_data) {
    return send_with_callback(path, "Disconnect", callback, user_data);
}

int connman_service_set_autoconnectable(const char* path, int autoconnect) {
    dbus_bool_t value = autoconnect ? TRUE : FALSE;
    return set_property(path, 4, DBUS_TYPE_BOOLEAN, &value);
}

int connman_service_set_ipv4_config(const char* path, const cui_ipv4* ipv4) {
    // A field left unset has no string to send.
    if (ipv4 == nullptr || ipv4->method == nullptr || ipv4->address == nullptr || ipv4->netmask == nullptr ||
        ipv4->gateway == nullptr) {
        return -EINVAL;
    }
    return set_property(path, 13, DBUS_TYPE_ARRAY, ipv4);
}

int connman_service_set_ipv6_config(const char* path, const cui_ipv6* ipv6) {
    if (ipv6 == nullptr || ipv6->method == nullptr || ipv6->address == nullptr || ipv6->gateway == nullptr ||
        ipv6->privacy == nullptr) {
        return -EINVAL;
    }
    return set_property(path, 15, DBUS_TYPE_ARRAY, ipv6);
}

int connman_service_set_proxy_config(const char* path, const cui_proxy* proxy) {
    if (proxy == nullptr) {
        return -EINVAL;
    }
    cui_service* service = find(path);
    if (service == nullptr) {
        return -EINVAL;
    }
    const cui_proxy* cached = service->proxy_config;
    if (cached != nullptr && g_strcmp0(cached->method, proxy->method) == 0 &&
        g_strcmp0(cached->url, proxy->url) == 0 && g_strcmp0(cached->servers, proxy->servers) == 0 &&
        g_strcmp0(cached->excludes, proxy->excludes) == 0) {
        return 0;
    }
    if (proxy->method == nullptr || proxy->url == nullptr) {
        return -EINVAL;
    }
    return set_property(path, 17, DBUS_TYPE_ARRAY, proxy);
}

int connman_service_set_nameservers_config(const char* path, const char* nameservers) {
    return set_joined_config(path, 7, nameservers, &cui_service::nameservers_config);
}

int connman_service_set_timeservers_config(const char* path, const char* timeservers) {
    return set_joined_config(path, 9, timeservers, &cui_service::timeservers_config);
}

int connman_service_set_domains_config(const char* path, const char* domains) {
    return set_joined_config(path, 11, domains, &cui_service::domains_config);
}
