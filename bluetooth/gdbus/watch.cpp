// Signal, properties and service watches. Watches with equal matches share one
// filter record and one match rule on the bus; one connection filter per
// connection hands every incoming signal to the records it matches.
#include <cstring>
#include <list>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "gdbus.h"
#include "loop_sources.h"
#include "variant.h"
#include "watch_internal.h"

namespace gdbus {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr size_t kRuleMax = 1024;

struct filter_data;
struct service_data;

typedef void (*filter_handler)(DBusConnection* conn, DBusMessage* msg, filter_data* data);

struct filter_callback {
    GDBusWatchCallback conn_func = nullptr;
    GDBusWatchCallback disc_func = nullptr;
    GDBusSignalCallback signal_func = nullptr;
    GDBusDestroyCallback destroy_func = nullptr;
    service_data* data = nullptr;
    void* user_data = nullptr;
    guint id = 0;
};

struct filter_data {
    DBusConnection* connection = nullptr;
    filter_handler handle_func = nullptr;
    char* name = nullptr;
    char* owner = nullptr;
    char* path = nullptr;
    char* interface = nullptr;
    char* member = nullptr;
    char* argument = nullptr;
    std::list<filter_callback*> callbacks;
    std::list<filter_callback*> processed;
    guint name_watch = 0;
    bool lock = false;
    bool registered = false;
};

struct service_data {
    DBusConnection* conn = nullptr;
    DBusPendingCall* call = nullptr;
    char* name = nullptr;
    char* owner = nullptr;
    guint id = 0;
    filter_callback* callback = nullptr;
};

// Process-wide state of this copy, touched only on the context's thread.
std::list<filter_data*> listeners;
std::unordered_set<filter_data*> live_filters;
std::unordered_set<DBusConnection*> filtered_connections;
guint listener_id = 0;

DBusHandlerResult message_filter(DBusConnection* connection, DBusMessage* message, void* user_data);

bool str_equal(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return std::strcmp(a, b) == 0;
}

bool has_filters(DBusConnection* conn) {
    for (filter_data* data : listeners) {
        if (data->connection == conn) {
            return true;
        }
    }
    return false;
}

void remove_connection_filter(DBusConnection* conn) {
    if (filtered_connections.erase(conn) > 0) {
        dbus_connection_remove_filter(conn, message_filter, nullptr);
    }
}

std::string match_rule(const filter_data* data) {
    std::string rule = "type='signal'";
    const char* sender = data->name != nullptr ? data->name : data->owner;
    auto add = [&rule](const char* key, const char* value) {
        if (value != nullptr) {
            rule += std::string(",") + key + "='" + value + "'";
        }
    };
    add("sender", sender);
    add("path", data->path);
    add("interface", data->interface);
    add("member", data->member);
    add("arg0", data->argument);
    if (rule.size() > kRuleMax - 1) {
        rule.resize(kRuleMax - 1);
    }
    return rule;
}

bool add_match(filter_data* data) {
    std::string rule = match_rule(data);
    DBusError error;
    dbus_error_init(&error);
    dbus_bus_add_match(data->connection, rule.c_str(), &error);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return false;
    }
    data->registered = true;
    return true;
}

bool remove_match(filter_data* data) {
    std::string rule = match_rule(data);
    DBusError error;
    dbus_error_init(&error);
    dbus_bus_remove_match(data->connection, rule.c_str(), &error);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return false;
    }
    data->registered = false;
    return true;
}

void service_data_free(service_data* data) {
    if (data->call != nullptr) {
        dbus_pending_call_unref(data->call);
    }
    if (data->id != 0) {
        loop_remove_source(data->id);
    }
    dbus_connection_unref(data->conn);
    g_free(data->name);
    g_free(data->owner);
    if (data->callback != nullptr) {
        data->callback->data = nullptr;
    }
    delete data;
}

void filter_data_free(filter_data* data, bool drop_connection_filter);

void filter_callback_free(filter_callback* cb) {
    if (cb->data != nullptr) {
        if (cb->data->call != nullptr) {
            dbus_pending_call_cancel(cb->data->call);
        }
        service_data_free(cb->data);
    }
    delete cb;
}

void filter_data_take_out(filter_data* data) {
    listeners.remove(data);
    live_filters.erase(data);
}

void filter_data_free(filter_data* data, bool drop_connection_filter) {
    for (filter_callback* cb : data->callbacks) {
        filter_callback_free(cb);
    }
    for (filter_callback* cb : data->processed) {
        filter_callback_free(cb);
    }
    data->callbacks.clear();
    data->processed.clear();
    if (drop_connection_filter && !has_filters(data->connection)) {
        remove_connection_filter(data->connection);
    }
    if (data->name_watch != 0) {
        guint id = data->name_watch;
        data->name_watch = 0;
        g_dbus_remove_watch(data->connection, id);
    }
    dbus_connection_unref(data->connection);
    g_free(data->name);
    g_free(data->owner);
    g_free(data->path);
    g_free(data->interface);
    g_free(data->member);
    g_free(data->argument);
    delete data;
}

// Drops a filter that lost its last callback, unless it is dispatching or
// its rule could not be taken off the bus.
void filter_data_release_if_unused(filter_data* data) {
    if (!data->callbacks.empty() || !data->processed.empty() || data->lock) {
        return;
    }
    if (data->registered && !remove_match(data)) {
        return;
    }
    filter_data_take_out(data);
    filter_data_free(data, true);
}

filter_data* filter_data_find(DBusConnection* conn, const char* name, const char* owner, const char* path,
                              const char* interface, const char* member, const char* argument) {
    for (filter_data* data : listeners) {
        // The owner of a well-known name is learnt state, not part of the match.
        bool same_sender = str_equal(data->name, name) && (name != nullptr || str_equal(data->owner, owner));
        if (data->connection == conn && same_sender && str_equal(data->path, path) &&
            str_equal(data->interface, interface) && str_equal(data->member, member) &&
            str_equal(data->argument, argument)) {
            return data;
        }
    }
    return nullptr;
}

filter_data* name_cache_lookup(DBusConnection* conn, const char* name) {
    for (filter_data* data : listeners) {
        if (data->connection == conn && str_equal(data->name, name)) {
            return data;
        }
    }
    return nullptr;
}

const char* known_owner(DBusConnection* conn, const char* name) {
    for (filter_data* data : listeners) {
        if (data->connection == conn && str_equal(data->name, name) && data->owner != nullptr &&
            data->owner[0] != '\0') {
            return data->owner;
        }
    }
    return nullptr;
}

void name_cache_update(const char* name, const char* owner) {
    for (filter_data* data : listeners) {
        if (str_equal(data->name, name)) {
            g_free(data->owner);
            data->owner = g_strdup(owner);
        }
    }
}

filter_data* filter_data_get(DBusConnection* conn, filter_handler handler, const char* sender,
                             const char* path, const char* interface, const char* member,
                             const char* argument) {
    bool installed_here = false;
    if (filtered_connections.count(conn) == 0) {
        if (!dbus_connection_add_filter(conn, message_filter, nullptr, nullptr)) {
            return nullptr;
        }
        filtered_connections.insert(conn);
        installed_here = true;
    }
    const char* name = nullptr;
    const char* owner = nullptr;
    if (sender != nullptr) {
        if (sender[0] == ':') {
            owner = sender;
        } else {
            name = sender;
        }
    }
    filter_data* data = filter_data_find(conn, name, owner, path, interface, member, argument);
    if (data != nullptr) {
        return data;
    }
    data = new filter_data;
    data->connection = dbus_connection_ref(conn);
    data->handle_func = handler;
    data->name = g_strdup(name);
    data->owner = g_strdup(owner);
    // A new record of a well-known sender starts from the owner already
    // known, so that its sender check holds from the first signal on.
    if (name != nullptr) {
        if (const char* current = known_owner(conn, name)) {
            g_free(data->owner);
            data->owner = g_strdup(current);
        }
    }
    data->path = g_strdup(path);
    data->interface = g_strdup(interface);
    data->member = g_strdup(member);
    data->argument = g_strdup(argument);
    if (!add_match(data)) {
        filter_data_free(data, false);
        if (installed_here) {
            remove_connection_filter(conn);
        }
        return nullptr;
    }
    listeners.push_back(data);
    live_filters.insert(data);
    return data;
}

filter_callback* filter_data_add_callback(filter_data* data, GDBusWatchCallback connect,
                                          GDBusWatchCallback disconnect, GDBusSignalCallback signal,
                                          GDBusDestroyCallback destroy, void* user_data) {
    filter_callback* cb = new filter_callback;
    cb->conn_func = connect;
    cb->disc_func = disconnect;
    cb->signal_func = signal;
    cb->destroy_func = destroy;
    cb->user_data = user_data;
    cb->id = ++listener_id;
    // Added while this filter dispatches: runs from the next matching signal.
    if (data->lock) {
        data->processed.push_back(cb);
    } else {
        data->callbacks.push_back(cb);
    }
    return cb;
}

void filter_data_remove_callback(filter_data* data, filter_callback* cb) {
    data->callbacks.remove(cb);
    data->processed.remove(cb);
    if (cb->data != nullptr) {
        if (cb->data->call != nullptr) {
            dbus_pending_call_cancel(cb->data->call);
        }
        service_data_free(cb->data);
    }
    if (cb->destroy_func != nullptr) {
        cb->destroy_func(cb->user_data);
    }
    delete cb;
    filter_data_release_if_unused(data);
}

// Moves the callback at the front to processed, unless the call just made
// took it out already.
bool still_first(filter_data* data, filter_callback* cb) {
    return !data->callbacks.empty() && data->callbacks.front() == cb;
}

void keep_processed(filter_data* data) {
    data->processed.push_back(data->callbacks.front());
    data->callbacks.pop_front();
}

void service_filter(DBusConnection* conn, DBusMessage* msg, filter_data* data) {
    // A rule without a sender lets any connection's look-alike through; only
    // the bus itself tells who owns a name (the owner drives sender checks).
    const char* sender = dbus_message_get_sender(msg);
    if (sender == nullptr || std::strcmp(sender, DBUS_SERVICE_DBUS) != 0) {
        return;
    }
    const char* name = nullptr;
    const char* old_owner = nullptr;
    const char* new_owner = nullptr;
    if (!dbus_message_get_args(msg, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &old_owner,
                               DBUS_TYPE_STRING, &new_owner, DBUS_TYPE_INVALID)) {
        return;
    }
    name_cache_update(name, new_owner);
    while (!data->callbacks.empty()) {
        filter_callback* cb = data->callbacks.front();
        if (new_owner[0] == '\0') {
            if (cb->disc_func != nullptr) {
                cb->disc_func(conn, cb->user_data);
            }
        } else if (cb->conn_func != nullptr) {
            cb->conn_func(conn, cb->user_data);
        }
        if (!still_first(data, cb)) {
            continue;
        }
        // A watch on a unique name without both functions fires once.
        if (data->argument != nullptr && data->argument[0] == ':' &&
            (cb->conn_func == nullptr || cb->disc_func == nullptr)) {
            filter_data_remove_callback(data, cb);
            continue;
        }
        keep_processed(data);
    }
}

void signal_filter(DBusConnection* conn, DBusMessage* msg, filter_data* data) {
    while (!data->callbacks.empty()) {
        filter_callback* cb = data->callbacks.front();
        bool keep = true;
        if (cb->signal_func != nullptr) {
            keep = cb->signal_func(conn, msg, cb->user_data) != FALSE;
        }
        if (!still_first(data, cb)) {
            continue;
        }
        if (!keep) {
            filter_data_remove_callback(data, cb);
            continue;
        }
        keep_processed(data);
    }
}

bool differs(const char* field, const char* value) {
    return field != nullptr && (value == nullptr || std::strcmp(field, value) != 0);
}

DBusHandlerResult message_filter(DBusConnection* connection, DBusMessage* message, void*) {
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const char* sender = dbus_message_get_sender(message);
    const char* path = dbus_message_get_path(message);
    const char* interface = dbus_message_get_interface(message);
    const char* member = dbus_message_get_member(message);
    const char* arg = nullptr;
    DBusMessageIter iter;
    if (dbus_message_iter_init(message, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) {
        dbus_message_iter_get_basic(&iter, &arg);
    }

    // Records created while this signal is handed out do not see it; records
    // freed meanwhile are skipped.
    std::vector<filter_data*> visit;
    for (filter_data* data : listeners) {
        if (data->connection == connection) {
            visit.push_back(data);
        }
    }
    std::vector<filter_data*> emptied;
    for (filter_data* data : visit) {
        if (live_filters.count(data) == 0) {
            continue;
        }
        if (data->owner != nullptr && (sender == nullptr || std::strcmp(sender, data->owner) != 0)) {
            continue;
        }
        if (differs(data->path, path) || differs(data->interface, interface) ||
            differs(data->member, member) || differs(data->argument, arg)) {
            continue;
        }
        data->lock = true;
        data->handle_func(connection, message, data);
        data->callbacks.splice(data->callbacks.end(), data->processed);
        data->lock = false;
        if (data->callbacks.empty()) {
            emptied.push_back(data);
        }
    }
    for (filter_data* data : emptied) {
        if (live_filters.count(data) != 0) {
            filter_data_release_if_unused(data);
        }
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// The notification of a first owner check: the name has an owner now.
void service_notify(service_data* data) {
    filter_callback* cb = data->callback;
    DBusConnection* conn = dbus_connection_ref(data->conn);
    GDBusWatchCallback connect = cb->conn_func;
    void* user_data = cb->user_data;
    // Unlinked before the call: the callback may remove its own watch.
    cb->data = nullptr;
    data->callback = nullptr;
    if (variant::kNetwork) {
        name_cache_update(data->name, data->owner);
        if (connect != nullptr) {
            connect(conn, user_data);
        }
        service_data_free(data);
    } else {
        service_data_free(data);
        if (connect != nullptr) {
            connect(conn, user_data);
        }
    }
    dbus_connection_unref(conn);
}

gboolean update_service(gpointer user_data) {
    service_data* data = static_cast<service_data*>(user_data);
    data->id = 0;
    service_notify(data);
    return FALSE;
}

void service_reply(DBusPendingCall* call, void* user_data) {
    service_data* data = static_cast<service_data*>(user_data);
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    const char* owner = nullptr;
    bool ok = reply != nullptr && dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_ERROR &&
              dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID);
    if (!ok) {
        if (reply != nullptr) {
            dbus_message_unref(reply);
        }
        service_data_free(data);
        return;
    }
    data->owner = g_strdup(owner);
    dbus_message_unref(reply);
    if (variant::kBluetooth) {
        // Both copies learn the owner here: signal records of this name then
        // check senders even when the name was owned before they existed.
        name_cache_update(data->name, data->owner);
    }
    service_notify(data);
}

void check_service(DBusConnection* conn, const char* name, filter_callback* cb) {
    service_data* data = new (std::nothrow) service_data;
    if (data == nullptr) {
        return;
    }
    data->conn = dbus_connection_ref(conn);
    data->name = g_strdup(name);
    data->callback = cb;
    cb->data = data;

    filter_data* cached = name_cache_lookup(conn, name);
    if (cached != nullptr && cached->owner != nullptr && cached->owner[0] != '\0') {
        if (cb->conn_func == nullptr) {
            // Only learning the owner, which is known already.
            service_data_free(data);
            return;
        }
        data->owner = g_strdup(cached->owner);
        data->id = loop_add_idle(update_service, data);
        return;
    }

    DBusMessage* msg =
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner");
    if (msg == nullptr) {
        service_data_free(data);
        return;
    }
    dbus_message_append_args(msg, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    if (!dbus_connection_send_with_reply(conn, msg, &data->call, -1) || data->call == nullptr) {
        dbus_message_unref(msg);
        service_data_free(data);
        return;
    }
    dbus_pending_call_set_notify(data->call, service_reply, data, nullptr);
    dbus_message_unref(msg);
}

guint add_service_watch(DBusConnection* connection, const char* name, GDBusWatchCallback connect,
                        GDBusWatchCallback disconnect, void* user_data, GDBusDestroyCallback destroy,
                        bool learn_owner) {
    if (connection == nullptr || name == nullptr) {
        return 0;
    }
    filter_data* data;
    if (variant::kNetwork) {
        data = filter_data_get(connection, service_filter, nullptr, nullptr, DBUS_INTERFACE_DBUS,
                               "NameOwnerChanged", name);
    } else {
        data = filter_data_get(connection, service_filter, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                               DBUS_INTERFACE_DBUS, "NameOwnerChanged", name);
    }
    if (data == nullptr) {
        return 0;
    }
    filter_callback* cb = filter_data_add_callback(data, connect, disconnect, nullptr, destroy, user_data);
    if (connect != nullptr || learn_owner) {
        check_service(connection, name, cb);
    }
    return cb->id;
}

// The service watch that keeps a signal record's owner current. It also asks
// for the present owner: until that is known the record could not tell the
// owner's signals from anyone else's.
void watch_sender_name(DBusConnection* connection, filter_data* data) {
    if (data->name != nullptr && data->name_watch == 0) {
        data->name_watch =
            add_service_watch(connection, data->name, nullptr, nullptr, nullptr, nullptr, true);
    }
}

}  // namespace

guint g_dbus_add_service_watch(DBusConnection* connection, const char* name, GDBusWatchCallback connect,
                               GDBusWatchCallback disconnect, void* user_data, GDBusDestroyCallback destroy) {
    return add_service_watch(connection, name, connect, disconnect, user_data, destroy, false);
}

guint g_dbus_add_signal_watch(DBusConnection* connection, const char* sender, const char* path,
                              const char* interface, const char* member, GDBusSignalCallback function,
                              void* user_data, GDBusDestroyCallback destroy) {
    if (connection == nullptr) {
        return 0;
    }
    filter_data* data = filter_data_get(connection, signal_filter, sender, path, interface, member, nullptr);
    if (data == nullptr) {
        return 0;
    }
    filter_callback* cb = filter_data_add_callback(data, nullptr, nullptr, function, destroy, user_data);
    watch_sender_name(connection, data);
    return cb->id;
}

guint g_dbus_add_properties_watch(DBusConnection* connection, const char* sender, const char* path,
                                  const char* interface, GDBusSignalCallback function, void* user_data,
                                  GDBusDestroyCallback destroy) {
    if (connection == nullptr) {
        return 0;
    }
    filter_data* data = filter_data_get(connection, signal_filter, sender, path, kPropertiesInterface,
                                        "PropertiesChanged", interface);
    if (data == nullptr) {
        return 0;
    }
    filter_callback* cb = filter_data_add_callback(data, nullptr, nullptr, function, destroy, user_data);
    watch_sender_name(connection, data);
    return cb->id;
}

gboolean g_dbus_remove_watch(DBusConnection*, guint id) {
    if (id == 0) {
        return FALSE;
    }
    for (filter_data* data : listeners) {
        for (auto* list : {&data->callbacks, &data->processed}) {
            for (filter_callback* cb : *list) {
                if (cb->id == id) {
                    filter_data_remove_callback(data, cb);
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

void g_dbus_remove_all_watches(DBusConnection* connection) {
    std::vector<filter_data*> mine;
    for (filter_data* data : listeners) {
        if (data->connection == connection) {
            mine.push_back(data);
        }
    }
    std::vector<filter_data*> taken;
    for (filter_data* data : mine) {
        // A disconnect function called below may have removed this record's
        // last watch, and with it the record.
        if (live_filters.count(data) == 0) {
            continue;
        }
        // A record that is handing out a signal right now (this call came
        // from one of its callbacks) is dropped once its handler returns.
        if (!data->lock) {
            filter_data_take_out(data);
            taken.push_back(data);
        }
        std::list<filter_callback*> all;
        all.splice(all.end(), data->callbacks);
        all.splice(all.end(), data->processed);
        for (filter_callback* cb : all) {
            if (cb->disc_func != nullptr) {
                cb->disc_func(connection, cb->user_data);
            }
            if (cb->destroy_func != nullptr) {
                cb->destroy_func(cb->user_data);
            }
            filter_callback_free(cb);
        }
    }
    for (filter_data* data : taken) {
        filter_data_free(data, false);
    }
    if (!has_filters(connection)) {
        remove_connection_filter(connection);
    }
}

const char* watch_name_owner(DBusConnection* connection, const char* name) {
    return known_owner(connection, name);
}

}  // namespace gdbus
