// Readable properties of an exported interface, for the object manager's
// announcements and GetManagedObjects.
#include "object_data.h"

namespace gdbus {

void append_properties(const interface_data* iface, DBusMessageIter* dict) {
    for (const GDBusPropertyEntry* p = iface->properties; p != nullptr && p->name != nullptr; ++p) {
        if (!property_visible(p) || p->get == nullptr) {
            continue;
        }
        if (p->exists != nullptr && !p->exists(p, iface->user_data)) {
            continue;
        }
        // The getter fills a scratch message first: one that fails leaves
        // nothing half-written in the reply.
        DBusMessage* scratch = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
        if (scratch == nullptr) {
            continue;
        }
        DBusMessageIter append, value;
        dbus_message_iter_init_append(scratch, &append);
        dbus_message_iter_open_container(&append, DBUS_TYPE_VARIANT, p->type, &value);
        bool filled = p->get(p, &value, iface->user_data);
        if (filled) {
            filled = dbus_message_iter_close_container(&append, &value);
        } else {
            dbus_message_iter_abandon_container(&append, &value);
        }
        DBusMessageIter read;
        if (filled && dbus_message_iter_init(scratch, &read)) {
            DBusMessageIter entry;
            dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &p->name);
            // Our own getter's value: only a lack of memory makes the copy fail.
            (void)append_iter_copy(&entry, &read);
            dbus_message_iter_close_container(dict, &entry);
        }
        dbus_message_unref(scratch);
    }
}

}  // namespace gdbus
