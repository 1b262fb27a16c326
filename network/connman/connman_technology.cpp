// The daemon's technologies ("net.connman.Technology"): discovery through
// GetTechnologies and the TechnologyAdded/Removed signals, cached
// properties with queued notifications, SetProperty and Scan.
#include <cerrno>
#include <cstdio>

#include "client_internal.h"
#include "cui_dbus.h"
#include "gdbus.h"
#include "property_records.h"

namespace {

const char* const Technology_updatable_properties[] = {"Powered", "Connected", "Tethering",
                                                       "TetheringIdentifier", "TetheringPassphrase"};
constexpr int kProperties = 5;
constexpr int kNoProperty = kProperties;
// While the signals cannot be watched, discovery asks again after this long.
constexpr guint kDiscoveryRetryMs = 1000;

struct cui_technology {
    char* path;
    char* name;
    char* type;
    int powered;
    int connected;
    int tethering;
    char* tethering_identifier;
    char* tethering_passphrase;
    int update_index;
    guint property_watch;
    guint notify[kProperties];
    connman_property_cb_t property_cb;
    void* property_data;
    connman_scan_cb_t scan_cb;
    DBusPendingCall* scan_call;
    void* scan_data;
    DBusPendingCall* set_property_call[kProperties];
    guint error_notify[kProperties];
    connman_property_error_cb_t error_cb;
    void* error_data;
};

struct cui_technology_if {
    DBusConnection* connection;
    GHashTable* table;
    int signals_registered;
    connman_property_cb_t property_cb;
    void* property_data;
    connman_path_cb_t added_cb;
    connman_path_cb_t removed_cb;
    guint retry_id;
};

struct cui_property_call {
    cui_technology* technology;
    int index;
};

cui_technology_if* tech_if = nullptr;

void technologies_reply(DBusMessageIter* iter);

cui_technology* find(const char* path) {
    if (tech_if == nullptr || path == nullptr) {
        return nullptr;
    }
    return static_cast<cui_technology*>(g_hash_table_lookup(tech_if->table, path));
}

void technology_free(gpointer data) {
    cui_technology* tech = static_cast<cui_technology*>(data);
    if (tech->property_watch != 0) {
        gdbus::g_dbus_remove_watch(tech_if->connection, tech->property_watch);
    }
    for (int i = 0; i < kProperties; i++) {
        cui_property_update_cancel(&tech->notify[i]);
        cui_pending_drop(&tech->set_property_call[i]);
        cui_property_update_cancel(&tech->error_notify[i]);
    }
    cui_pending_drop(&tech->scan_call);
    g_free(tech->name);
    g_free(tech->type);
    g_free(tech->tethering_identifier);
    g_free(tech->tethering_passphrase);
    g_free(tech->path);
    g_free(tech);
}

gboolean run_notification(gpointer data) {
    run_property_update<cui_technology>(static_cast<cui_property_update*>(data), find, tech_if->property_cb,
                                        tech_if->property_data);
    return G_SOURCE_REMOVE;
}

void notify_property(cui_technology* tech, int index) {
    if (tech_if->property_cb == nullptr && tech->property_cb == nullptr) {
        return;
    }
    cui_property_update_queue(&tech->notify[index], index, tech->path, Technology_updatable_properties[index],
                              0, run_notification);
}

bool read_bool(DBusMessageIter* value, int* field) {
    dbus_bool_t flag = FALSE;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_BOOLEAN, &flag) != 0) {
        return false;
    }
    *field = flag ? 1 : 0;
    return true;
}

bool read_string(DBusMessageIter* value, char** field) {
    const char* text = nullptr;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_STRING, &text) != 0) {
        return false;
    }
    cui_set_string(field, text);
    return true;
}

// One property: the name at `iter`, its variant behind it.
void parse_property(cui_technology* tech, DBusMessageIter* iter) {
    const char* name = nullptr;
    tech->update_index = kNoProperty;
    if (cui_dbus_get_basic(iter, DBUS_TYPE_STRING, &name) != 0) {
        return;
    }
    dbus_message_iter_next(iter);
    bool stored = false;
    int index = kNoProperty;
    if (g_strcmp0(name, "Name") == 0) {
        read_string(iter, &tech->name);
    } else if (g_strcmp0(name, "Type") == 0) {
        read_string(iter, &tech->type);
    } else if (g_strcmp0(name, "Powered") == 0) {
        stored = read_bool(iter, &tech->powered), index = 0;
    } else if (g_strcmp0(name, "Connected") == 0) {
        stored = read_bool(iter, &tech->connected), index = 1;
    } else if (g_strcmp0(name, "Tethering") == 0) {
        stored = read_bool(iter, &tech->tethering), index = 2;
    } else if (g_strcmp0(name, "TetheringIdentifier") == 0) {
        stored = read_string(iter, &tech->tethering_identifier), index = 3;
    } else if (g_strcmp0(name, "TetheringPassphrase") == 0) {
        stored = read_string(iter, &tech->tethering_passphrase), index = 4;
    }
    if (stored) {
        tech->update_index = index;
        notify_property(tech, index);
    }
}

int parse_entry(DBusMessageIter* entry, void* data) {
    parse_property(static_cast<cui_technology*>(data), entry);
    return 0;
}

gboolean property_changed(DBusConnection*, DBusMessage* message, void* data) {
    cui_technology* tech = static_cast<cui_technology*>(data);
    DBusMessageIter iter;
    if (dbus_message_iter_init(message, &iter)) {
        parse_property(tech, &iter);
    }
    return TRUE;
}

void update_or_create(const char* path, DBusMessageIter* dict) {
    cui_technology* tech = find(path);
    if (tech == nullptr) {
        tech = g_new0(cui_technology, 1);
        tech->path = g_strdup(path);
        tech->update_index = kNoProperty;
        g_hash_table_insert(tech_if->table, tech->path, tech);
        tech->property_watch = gdbus::g_dbus_add_signal_watch(
            tech_if->connection, CONNMAN_SERVICE, tech->path, CONNMAN_TECHNOLOGY_INTERFACE, "PropertyChanged",
            property_changed, tech, nullptr);
        if (tech_if->added_cb != nullptr) {
            tech_if->added_cb(tech->path);
            if (find(path) != tech) {
                return;
            }
        }
    }
    cui_dbus_foreach_dict_entry(dict, parse_entry, tech);
}

// A (path, properties) structure.
void parse_technology(DBusMessageIter* structure) {
    DBusMessageIter member;
    const char* path = nullptr;
    dbus_message_iter_recurse(structure, &member);
    if (cui_dbus_get_basic(&member, DBUS_TYPE_OBJECT_PATH, &path) != 0) {
        return;
    }
    dbus_message_iter_next(&member);
    update_or_create(path, &member);
}

gboolean retry_discovery(gpointer) {
    tech_if->retry_id = 0;
    __connman_manager_get_technologies(technologies_reply);
    return G_SOURCE_REMOVE;
}

void technology_added(DBusMessageIter* iter) {
    const char* path = nullptr;
    if (tech_if == nullptr || cui_dbus_get_basic(iter, DBUS_TYPE_OBJECT_PATH, &path) != 0) {
        return;
    }
    dbus_message_iter_next(iter);
    update_or_create(path, iter);
    if (tech_if != nullptr && tech_if->signals_registered) {
        __connman_manager_get_technologies(technologies_reply);
    }
}

void technology_removed(DBusMessageIter* iter) {
    const char* path = nullptr;
    if (tech_if == nullptr || cui_dbus_get_basic(iter, DBUS_TYPE_OBJECT_PATH, &path) != 0 ||
        find(path) == nullptr) {
        return;
    }
    if (tech_if->removed_cb != nullptr) {
        tech_if->removed_cb(path);
    }
    if (tech_if != nullptr) {
        g_hash_table_remove(tech_if->table, path);
    }
}

void technologies_reply(DBusMessageIter* iter) {
    if (tech_if == nullptr) {
        return;
    }
    if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_ARRAY) {
        DBusMessageIter array;
        dbus_message_iter_recurse(iter, &array);
        while (dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRUCT && tech_if != nullptr) {
            parse_technology(&array);
            dbus_message_iter_next(&array);
        }
    }
    if (tech_if == nullptr || tech_if->signals_registered) {
        return;
    }
    if (__connman_manager_register_technology_signals(technology_added, technology_removed) == 0) {
        tech_if->signals_registered = 1;
        __connman_manager_get_technologies(technologies_reply);
    } else if (tech_if->retry_id == 0) {
        tech_if->retry_id = g_timeout_add(kDiscoveryRetryMs, retry_discovery, nullptr);
    }
}

void set_property_reply(DBusPendingCall* call, void* data) {
    cui_property_call* context = static_cast<cui_property_call*>(data);
    cui_technology* tech = context->technology;
    int index = context->index;
    DBusMessage* reply = take_set_property_reply(tech, index, call);
    if (reply == nullptr) {
        return;
    }
    if (tech->error_cb != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
        DBusError error;
        dbus_error_init(&error);
        dbus_set_error_from_message(&error, reply);
        std::printf("SetProperty Error: %s\n", error.message != nullptr ? error.message : "");
        std::fflush(stdout);
        dbus_error_free(&error);
        cui_property_update_queue(&tech->error_notify[index], index, tech->path,
                                  Technology_updatable_properties[index], -1, run_notification);
    }
    dbus_message_unref(reply);
}

int set_property(const char* path, int index, int type, const void* value) {
    cui_technology* tech = find(path);
    DBusConnection* connection = connman_interface_connection();
    if (tech == nullptr || connection == nullptr || tech->set_property_call[index] != nullptr ||
        !cui_dbus_basic_valid(type, value)) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(tech->path, CONNMAN_TECHNOLOGY_INTERFACE, "SetProperty");
    cui_property_call* context = g_try_new0(cui_property_call, 1);
    if (message == nullptr || context == nullptr) {
        if (message != nullptr) {
            dbus_message_unref(message);
        }
        g_free(context);
        return -ENOMEM;
    }
    context->technology = tech;
    context->index = index;
    DBusMessageIter iter;
    dbus_message_iter_init_append(message, &iter);
    cui_dbus_append_basic(&iter, Technology_updatable_properties[index], type, value);
    return cui_send_with_reply(connection, message, -1, &tech->set_property_call[index], set_property_reply,
                               context, g_free);
}

void scan_reply(DBusPendingCall* call, void* data) {
    cui_technology* tech = static_cast<cui_technology*>(data);
    if (!dbus_pending_call_get_completed(call) || tech->scan_call != call) {
        return;
    }
    tech->scan_call = nullptr;
    dbus_pending_call_unref(call);
    if (tech->scan_cb != nullptr) {
        tech->scan_cb(tech->scan_data);
    }
}

}  // namespace

int connman_technology_init(void) {
    DBusConnection* connection = connman_interface_connection();
    if (connection == nullptr) {
        return -EINVAL;
    }
    if (tech_if != nullptr) {
        return 0;
    }
    tech_if = g_try_new0(cui_technology_if, 1);
    if (tech_if == nullptr) {
        return -ENOMEM;
    }
    tech_if->table = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, technology_free);
    tech_if->connection = dbus_connection_ref(connection);
    int result = __connman_manager_get_technologies(technologies_reply);
    if (result != 0) {
        g_hash_table_destroy(tech_if->table);
        dbus_connection_unref(tech_if->connection);
        g_free(tech_if);
        tech_if = nullptr;
    }
    return result;
}

void connman_technology_finalize(void) {
    if (tech_if == nullptr) {
        return;
    }
    __connman_manager_register_technology_signals(nullptr, nullptr);
    __connman_manager_get_technologies(nullptr);
    if (tech_if->retry_id != 0) {
        g_source_remove(tech_if->retry_id);
    }
    g_hash_table_destroy(tech_if->table);
    dbus_connection_unref(tech_if->connection);
    g_free(tech_if);
    tech_if = nullptr;
}

GList* connman_technology_get_technologies(void) {
    if (tech_if == nullptr) {
        return nullptr;
    }
    return g_hash_table_get_keys(tech_if->table);
}

const char* connman_technology_get_name(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->name : nullptr;
}

const char* connman_technology_get_type(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->type : nullptr;
}

const char* connman_technology_get_tethering_identifier(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->tethering_identifier : nullptr;
}

const char* connman_technology_get_tethering_passphrase(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->tethering_passphrase : nullptr;
}

int connman_technology_is_enabled(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->powered : 0;
}

int connman_technology_is_connected(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->connected : 0;
}

int connman_technology_is_tethering(const char* path) {
    cui_technology* tech = find(path);
    return tech != nullptr ? tech->tethering : 0;
}

int connman_technology_enable(const char* path, int enable) {
    cui_technology* tech = find(path);
    if (tech != nullptr && tech->powered == (enable ? 1 : 0)) {
        return 0;
    }
    dbus_bool_t value = enable ? TRUE : FALSE;
    return set_property(path, 0, DBUS_TYPE_BOOLEAN, &value);
}

int connman_technology_tether(const char* path, int tether) {
    cui_technology* tech = find(path);
    if (tech != nullptr && tech->tethering == (tether ? 1 : 0)) {
        return 0;
    }
    dbus_bool_t value = tether ? TRUE : FALSE;
    return set_property(path, 2, DBUS_TYPE_BOOLEAN, &value);
}

int connman_technology_set_tethering_identifier(const char* path, const char* identifier) {
    if (identifier == nullptr) {
        return -EINVAL;
    }
    return set_property(path, 3, DBUS_TYPE_STRING, &identifier);
}

int connman_technology_set_tethering_passphrase(const char* path, const char* passphrase) {
    if (passphrase == nullptr) {
        return -EINVAL;
    }
    return set_property(path, 4, DBUS_TYPE_STRING, &passphrase);
}

int connman_technology_scan(const char* path, connman_scan_cb_t callback, void* user_data) {
    cui_technology* tech = find(path);
    DBusConnection* connection = connman_interface_connection();
    if (tech == nullptr || connection == nullptr) {
        return -EINVAL;
    }
    DBusMessage* message = cui_method_new(tech->path, CONNMAN_TECHNOLOGY_INTERFACE, "Scan");
    if (message == nullptr) {
        return -ENOMEM;
    }
    cui_pending_drop(&tech->scan_call);
    tech->scan_cb = callback;
    tech->scan_data = user_data;
    int result = cui_send_with_reply(connection, message, -1, &tech->scan_call, scan_reply, tech, nullptr);
    if (result != 0) {
        tech->scan_cb = nullptr;
        tech->scan_data = nullptr;
    }
    return result;
}

void connman_technology_set_global_property_callback(connman_property_cb_t callback, void* user_data) {
    if (tech_if != nullptr) {
        tech_if->property_cb = callback;
        tech_if->property_data = user_data;
    }
}

void connman_technology_set_property_changed_callback(const char* path, connman_property_cb_t callback,
                                                      void* user_data) {
    if (cui_technology* tech = find(path)) {
        tech->property_cb = callback;
        tech->property_data = user_data;
    }
}

void connman_technology_set_property_error_callback(const char* path, connman_property_error_cb_t callback,
                                                    void* user_data) {
    if (cui_technology* tech = find(path)) {
        tech->error_cb = callback;
        tech->error_data = user_data;
    }
}

void connman_technology_set_added_callback(connman_path_cb_t callback) {
    if (tech_if != nullptr) {
        tech_if->added_cb = callback;
    }
}

void connman_technology_set_removed_callback(connman_path_cb_t callback) {
    if (tech_if != nullptr) {
        tech_if->removed_cb = callback;
    }
}
