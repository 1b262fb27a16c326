#pragma once
// Records of exported objects, shared by the export, introspection and
// sending units of the layer.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "gdbus.h"

namespace gdbus {

struct interface_data {
    char* name = nullptr;
    const GDBusMethodEntry* methods = nullptr;
    const GDBusSignalEntry* signals = nullptr;
    const GDBusPropertyEntry* properties = nullptr;
    void* user_data = nullptr;
    GDBusDestroyCallback destroy = nullptr;
};

struct generic_data {
    int refcount = 0;
    DBusConnection* conn = nullptr;
    char* path = nullptr;
    std::vector<interface_data*> interfaces;
    std::list<generic_data*> objects;
    std::vector<interface_data*> added;
    std::list<std::string> removed;
    guint process_id = 0;
    bool pending_prop = false;
    bool has_introspect = false;
    std::string introspect;
    generic_data* parent = nullptr;
};

// Experimental entries are hidden in this system.
bool method_visible(const GDBusMethodEntry* method);
bool signal_visible(const GDBusSignalEntry* signal);
bool property_visible(const GDBusPropertyEntry* property);

// The Introspect document of one object.
std::string introspect_document(const generic_data* data);

// Appends {name: variant} for every readable property of an interface.
void append_properties(const interface_data* iface, DBusMessageIter* dict);

// Runs every scheduled announcement of the connection (before any later message).
void flush_pending_changes(DBusConnection* connection);

// The exported object at a path, or null.
generic_data* exported_object(DBusConnection* connection, const char* path);

// Copies the value at `iter` to `base`, containers element by element. False
// when a value cannot be appended (a descriptor that is not there, no memory):
// the message under `base` is then unusable and must be dropped.
bool append_iter_copy(DBusMessageIter* base, DBusMessageIter* iter);

// Visits each entry of the dictionary at `iter`; a key of another type ends the walk.
void for_each_dict_entry(DBusMessageIter* iter, int key_type,
                         const std::function<void(DBusMessageIter* key, DBusMessageIter* value)>& visit);

}  // namespace gdbus
