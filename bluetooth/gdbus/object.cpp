// Exported objects: registration of interfaces from method, signal and
// property tables, dispatch of incoming calls to their handlers, and the
// object manager's announcements of objects below the root.
#include <algorithm>
#include <cstring>
#include <list>
#include <unordered_set>

#include "dispatch_retry.h"
#include "loop_sources.h"
#include "object_data.h"
#include "variant.h"

namespace gdbus {
namespace {

constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";

// Process-wide state of this copy (context thread only).
generic_data* root = nullptr;
std::list<generic_data*> pending;
std::unordered_set<generic_data*> exported;
// Bit 0 would show experimental entries; never set in this system.
unsigned int global_flags = 0;

bool experimental_on() {
    return (global_flags & 1) != 0;
}

interface_data* find_interface(generic_data* data, const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (interface_data* iface : data->interfaces) {
        if (std::strcmp(iface->name, name) == 0) {
            return iface;
        }
    }
    return nullptr;
}

void drop_introspect(generic_data* data) {
    data->has_introspect = false;
    data->introspect.clear();
}

void process_changes(generic_data* data);

gboolean process_changes_cb(gpointer user_data) {
    generic_data* data = static_cast<generic_data*>(user_data);
    data->process_id = 0;
    process_changes(data);
    return FALSE;
}

void schedule_changes(generic_data* data) {
    if (variant::kNetwork) {
        // Once per object; later changes ride on the scheduled run.
        if (data->process_id == 0) {
            data->process_id = loop_add_idle(process_changes_cb, data);
        }
        return;
    }
    if (data->process_id != 0) {
        loop_remove_source(data->process_id);
    } else {
        pending.push_back(data);
    }
    data->process_id = loop_add_idle(process_changes_cb, data);
}

void append_interface(const interface_data* iface, DBusMessageIter* array) {
    DBusMessageIter entry, dict;
    dbus_message_iter_open_container(array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &iface->name);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY,
                                     DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING DBUS_TYPE_STRING_AS_STRING
                                         DBUS_TYPE_VARIANT_AS_STRING DBUS_DICT_ENTRY_END_CHAR_AS_STRING,
                                     &dict);
    append_properties(iface, &dict);
    dbus_message_iter_close_container(&entry, &dict);
    dbus_message_iter_close_container(array, &entry);
}

const char kInterfacesSignature[] =
    DBUS_TYPE_ARRAY_AS_STRING DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING DBUS_TYPE_STRING_AS_STRING
        DBUS_TYPE_ARRAY_AS_STRING DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING DBUS_TYPE_STRING_AS_STRING
            DBUS_TYPE_VARIANT_AS_STRING DBUS_DICT_ENTRY_END_CHAR_AS_STRING DBUS_DICT_ENTRY_END_CHAR_AS_STRING;

void emit_interfaces_added(generic_data* data) {
    DBusMessage* signal = dbus_message_new_signal(root->path, kObjectManager, "InterfacesAdded");
    if (signal == nullptr) {
        return;
    }
    DBusMessageIter iter, array;
    dbus_message_iter_init_append(signal, &iter);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_OBJECT_PATH, &data->path);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, kInterfacesSignature + 1, &array);
    for (const interface_data* iface : data->added) {
        append_interface(iface, &array);
    }
    dbus_message_iter_close_container(&iter, &array);
    dbus_connection_send(data->conn, signal, nullptr);
    dbus_message_unref(signal);
}

void emit_interfaces_removed(generic_data* data) {
    DBusMessage* signal = dbus_message_new_signal(root->path, kObjectManager, "InterfacesRemoved");
    if (signal == nullptr) {
        return;
    }
    DBusMessageIter iter, array;
    dbus_message_iter_init_append(signal, &iter);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_OBJECT_PATH, &data->path);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &array);
    for (const std::string& name : data->removed) {
        const char* text = name.c_str();
        dbus_message_iter_append_basic(&array, DBUS_TYPE_STRING, &text);
    }
    dbus_message_iter_close_container(&iter, &array);
    dbus_connection_send(data->conn, signal, nullptr);
    dbus_message_unref(signal);
}

void process_changes(generic_data* data) {
    if (data->process_id != 0) {
        loop_remove_source(data->process_id);
        data->process_id = 0;
    }
    pending.remove(data);
    if (!data->added.empty() && root != nullptr && root != data) {
        emit_interfaces_added(data);
        data->added.clear();
    }
    if (!data->removed.empty() && root != nullptr && root != data) {
        emit_interfaces_removed(data);
        data->removed.clear();
    }
}

void interface_free(interface_data* iface) {
    g_free(iface->name);
    delete iface;
}

bool tables_have_entries(const GDBusMethodEntry* methods, const GDBusSignalEntry* signals,
                         const GDBusPropertyEntry* properties) {
    for (const GDBusMethodEntry* m = methods; m != nullptr && m->name != nullptr; ++m) {
        if (method_visible(m)) {
            return true;
        }
    }
    for (const GDBusSignalEntry* s = signals; s != nullptr && s->name != nullptr; ++s) {
        if (signal_visible(s)) {
            return true;
        }
    }
    for (const GDBusPropertyEntry* p = properties; p != nullptr && p->name != nullptr; ++p) {
        if (property_visible(p)) {
            return true;
        }
    }
    return false;
}

bool add_interface(generic_data* data, const char* name, const GDBusMethodEntry* methods,
                   const GDBusSignalEntry* signals, const GDBusPropertyEntry* properties, void* user_data,
                   GDBusDestroyCallback destroy) {
    if (!tables_have_entries(methods, signals, properties)) {
        return false;
    }
    interface_data* iface = new interface_data;
    iface->name = g_strdup(name);
    iface->methods = methods;
    iface->signals = signals;
    iface->properties = properties;
    iface->user_data = user_data;
    iface->destroy = destroy;
    data->interfaces.push_back(iface);
    if (data->parent != nullptr) {
        data->added.push_back(iface);
        schedule_changes(data);
    }
    return true;
}

bool remove_interface(generic_data* data, const char* name) {
    interface_data* iface = find_interface(data, name);
    if (iface == nullptr) {
        return false;
    }
    data->interfaces.erase(std::find(data->interfaces.begin(), data->interfaces.end(), iface));
    if (iface->destroy != nullptr) {
        iface->destroy(iface->user_data);
    }
    auto announced = std::find(data->added.begin(), data->added.end(), iface);
    if (announced != data->added.end()) {
        // Never announced: nothing to take back either.
        data->added.erase(announced);
    } else if (data->parent != nullptr) {
        data->removed.push_front(iface->name);
        schedule_changes(data);
    }
    interface_free(iface);
    return true;
}

// Links a new object below its nearest exported ancestor and drops the cached
// documents of every exported ancestor, whose child nodes changed.
void link_to_ancestor(generic_data* data, bool linking) {
    std::string path = data->path;
    bool linked = !linking;
    while (path != "/") {
        size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
        generic_data* ancestor = exported_object(data->conn, path.c_str());
        if (ancestor == nullptr) {
            continue;
        }
        drop_introspect(ancestor);
        if (!linked) {
            if (std::find(ancestor->objects.begin(), ancestor->objects.end(), data) ==
                ancestor->objects.end()) {
                ancestor->objects.push_front(data);
                data->parent = ancestor;
            }
            linked = true;
        }
    }
}

DBusMessage* introspect(DBusConnection*, DBusMessage* message, void* user_data) {
    generic_data* data = static_cast<generic_data*>(user_data);
    if (!data->has_introspect) {
        data->introspect = introspect_document(data);
        data->has_introspect = true;
    }
    const char* text = data->introspect.c_str();
    return g_dbus_create_reply(message, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
}

void append_object(generic_data* data, DBusMessageIter* array) {
    DBusMessageIter entry, interfaces;
    dbus_message_iter_open_container(array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_OBJECT_PATH, &data->path);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY, kInterfacesSignature + 1, &interfaces);
    for (const interface_data* iface : data->interfaces) {
        append_interface(iface, &interfaces);
    }
    dbus_message_iter_close_container(&entry, &interfaces);
    dbus_message_iter_close_container(array, &entry);
    for (generic_data* child : data->objects) {
        append_object(child, array);
    }
}

DBusMessage* get_managed_objects(DBusConnection*, DBusMessage* message, void* user_data) {
    generic_data* data = static_cast<generic_data*>(user_data);
    DBusMessage* reply = dbus_message_new_method_return(message);
    if (reply == nullptr) {
        return nullptr;
    }
    DBusMessageIter iter, array;
    dbus_message_iter_init_append(reply, &iter);
    std::string signature =
        std::string(
            DBUS_TYPE_ARRAY_AS_STRING DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING DBUS_TYPE_OBJECT_PATH_AS_STRING) +
        kInterfacesSignature + DBUS_DICT_ENTRY_END_CHAR_AS_STRING;
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, signature.c_str() + 1, &array);
    for (generic_data* child : data->objects) {
        append_object(child, &array);
    }
    dbus_message_iter_close_container(&iter, &array);
    return reply;
}

const GDBusArgEntry kIntrospectOut[] = {{"xml", "s"}, {nullptr, nullptr}};
const GDBusMethodEntry kIntrospectMethods[] = {
    {"Introspect", introspect, 0, 0, nullptr, kIntrospectOut},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};

const GDBusArgEntry kManagedObjectsOut[] = {{"objects", "a{oa{sa{sv}}}"}, {nullptr, nullptr}};
const GDBusMethodEntry kManagerMethods[] = {
    {"GetManagedObjects", get_managed_objects, 0, 0, nullptr, kManagedObjectsOut},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const GDBusArgEntry kInterfacesAddedArgs[] = {
    {"object", "o"}, {"interfaces", "a{sa{sv}}"}, {nullptr, nullptr}};
const GDBusArgEntry kInterfacesRemovedArgs[] = {{"object", "o"}, {"interfaces", "as"}, {nullptr, nullptr}};
const GDBusSignalEntry kManagerSignals[] = {
    {"InterfacesAdded", 0, kInterfacesAddedArgs},
    {"InterfacesRemoved", 0, kInterfacesRemovedArgs},
    {nullptr, 0, nullptr},
};

DBusHandlerResult handle_result(DBusConnection* conn, DBusMessage* message, const GDBusMethodEntry* method,
                                DBusMessage* reply) {
    bool noreply = (method->flags & G_DBUS_METHOD_FLAG_NOREPLY) != 0;
    if (variant::kBluetooth && dbus_message_get_no_reply(message)) {
        noreply = true;
    }
    if (noreply) {
        if (reply != nullptr) {
            dbus_message_unref(reply);
        }
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (reply == nullptr) {
        // An asynchronous handler answers later; for any other one libdbus
        // keeps the message and the dispatch is retried later.
        if (method->flags & G_DBUS_METHOD_FLAG_ASYNC) {
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        dispatch_request_retry();
        return DBUS_HANDLER_RESULT_NEED_MEMORY;
    }
    if (variant::kNetwork) {
        dbus_connection_send(conn, reply, nullptr);
        dbus_message_unref(reply);
    } else {
        g_dbus_send_message(conn, reply);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

DBusHandlerResult generic_message(DBusConnection* connection, DBusMessage* message, void* user_data) {
    generic_data* data = static_cast<generic_data*>(user_data);
    interface_data* iface = find_interface(data, dbus_message_get_interface(message));
    if (iface == nullptr) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const char* member = dbus_message_get_member(message);
    for (const GDBusMethodEntry* method = iface->methods;
         method != nullptr && method->name != nullptr && method->function != nullptr; ++method) {
        if (member == nullptr || std::strcmp(method->name, member) != 0) {
            continue;
        }
        if ((method->flags & G_DBUS_METHOD_FLAG_EXPERIMENTAL) && !experimental_on()) {
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        }
        if (!g_dbus_args_have_signature(method->in_args, message)) {
            continue;
        }
        DBusMessage* reply = method->function(connection, message, iface->user_data);
        return handle_result(connection, message, method, reply);
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

void generic_unregister(DBusConnection*, void* user_data) {
    generic_data* data = static_cast<generic_data*>(user_data);
    generic_data* parent = data->parent;
    if (parent != nullptr) {
        parent->objects.remove(data);
    }
    // The object's InterfacesRemoved still goes out.
    if (data->process_id != 0) {
        process_changes(data);
    }
    pending.remove(data);
    for (generic_data* child : data->objects) {
        child->parent = parent;
        if (parent != nullptr) {
            parent->objects.push_front(child);
        }
    }
    if (root == data) {
        root = nullptr;
    }
    exported.erase(data);
    for (interface_data* iface : data->interfaces) {
        if (iface->destroy != nullptr) {
            iface->destroy(iface->user_data);
        }
        interface_free(iface);
    }
    dbus_connection_unref(data->conn);
    g_free(data->path);
    delete data;
}

const DBusObjectPathVTable kGenericTable = {
    generic_unregister, generic_message, nullptr, nullptr, nullptr, nullptr};

generic_data* object_path_ref(DBusConnection* connection, const char* path) {
    if (generic_data* data = exported_object(connection, path)) {
        data->refcount++;
        return data;
    }
    generic_data* data = new generic_data;
    data->refcount = 1;
    data->conn = dbus_connection_ref(connection);
    data->path = g_strdup(path);
    if (!dbus_connection_register_object_path(connection, path, &kGenericTable, data)) {
        dbus_connection_unref(data->conn);
        g_free(data->path);
        delete data;
        return nullptr;
    }
    exported.insert(data);
    link_to_ancestor(data, true);
    add_interface(data, DBUS_INTERFACE_INTROSPECTABLE, kIntrospectMethods, nullptr, nullptr, data, nullptr);
    return data;
}

void object_path_unref(generic_data* data) {
    if (--data->refcount > 0) {
        return;
    }
    remove_interface(data, DBUS_INTERFACE_INTROSPECTABLE);
    remove_interface(data, DBUS_INTERFACE_PROPERTIES);
    link_to_ancestor(data, false);
    dbus_connection_unregister_object_path(data->conn, data->path);
}

bool valid_path(const char* path) {
    return path != nullptr && dbus_validate_path(path, nullptr);
}

}  // namespace

bool method_visible(const GDBusMethodEntry* method) {
    return !(method->flags & G_DBUS_METHOD_FLAG_EXPERIMENTAL) || experimental_on();
}

bool signal_visible(const GDBusSignalEntry* signal) {
    return !(signal->flags & G_DBUS_SIGNAL_FLAG_EXPERIMENTAL) || experimental_on();
}

bool property_visible(const GDBusPropertyEntry* property) {
    return !(property->flags & G_DBUS_PROPERTY_FLAG_EXPERIMENTAL) || experimental_on();
}

generic_data* exported_object(DBusConnection* connection, const char* path) {
    void* found = nullptr;
    if (!dbus_connection_get_object_path_data(connection, path, &found) || found == nullptr) {
        return nullptr;
    }
    generic_data* data = static_cast<generic_data*>(found);
    return exported.count(data) != 0 ? data : nullptr;
}

void flush_pending_changes(DBusConnection* connection) {
    if (variant::kNetwork) {
        return;
    }
    std::list<generic_data*> mine;
    for (generic_data* data : pending) {
        if (data->conn == connection) {
            mine.push_back(data);
        }
    }
    for (generic_data* data : mine) {
        process_changes(data);
    }
}

gboolean g_dbus_register_interface(DBusConnection* connection, const char* path, const char* name,
                                   const GDBusMethodEntry* methods, const GDBusSignalEntry* signals,
                                   const GDBusPropertyEntry* properties, void* user_data,
                                   GDBusDestroyCallback destroy) {
    if (connection == nullptr || !valid_path(path) || name == nullptr ||
        !dbus_validate_interface(name, nullptr)) {
        return FALSE;
    }
    generic_data* data = object_path_ref(connection, path);
    if (data == nullptr) {
        return FALSE;
    }
    if (find_interface(data, name) != nullptr ||
        !add_interface(data, name, methods, signals, properties, user_data, destroy)) {
        object_path_unref(data);
        return FALSE;
    }
    drop_introspect(data);
    return TRUE;
}

gboolean g_dbus_unregister_interface(DBusConnection* connection, const char* path, const char* name) {
    if (connection == nullptr || !valid_path(path)) {
        return FALSE;
    }
    generic_data* data = exported_object(connection, path);
    if (data == nullptr || !remove_interface(data, name)) {
        return FALSE;
    }
    drop_introspect(data);
    object_path_unref(data);
    return TRUE;
}

gboolean g_dbus_attach_object_manager(DBusConnection* connection) {
    if (connection == nullptr) {
        return FALSE;
    }
    generic_data* data = object_path_ref(connection, "/");
    if (data == nullptr) {
        return FALSE;
    }
    if (find_interface(data, kObjectManager) != nullptr ||
        !add_interface(data, kObjectManager, kManagerMethods, kManagerSignals, nullptr, data, nullptr)) {
        object_path_unref(data);
        return FALSE;
    }
    root = data;
    drop_introspect(data);
    return TRUE;
}

}  // namespace gdbus
