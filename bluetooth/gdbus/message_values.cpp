// Values inside messages: deep copies between messages, and walks over
// dictionaries.
#include "object_data.h"

#include "vyrhost/unique_fd.h"

namespace gdbus {

bool append_iter_copy(DBusMessageIter* base, DBusMessageIter* iter) {
    int type = dbus_message_iter_get_arg_type(iter);
    if (dbus_type_is_basic(type)) {
        DBusBasicValue value;
        dbus_message_iter_get_basic(iter, &value);
        // A descriptor is read as a duplicate of our own; the append makes another.
        vyrhost::UniqueFd read(type == DBUS_TYPE_UNIX_FD ? value.fd : -1);
        return dbus_message_iter_append_basic(base, type, &value);
    }
    if (!dbus_type_is_container(type)) {
        return true;
    }
    DBusMessageIter sub, base_sub;
    dbus_message_iter_recurse(iter, &sub);
    char* signature = nullptr;
    if (type == DBUS_TYPE_ARRAY) {
        // The element type of the array, kept even when it is empty.
        char* whole = dbus_message_iter_get_signature(iter);
        signature = g_strdup(whole + 1);
        dbus_free(whole);
    } else if (type == DBUS_TYPE_VARIANT) {
        char* inner = dbus_message_iter_get_signature(&sub);
        signature = g_strdup(inner);
        dbus_free(inner);
    }
    bool opened = dbus_message_iter_open_container(base, type, signature, &base_sub);
    g_free(signature);
    if (!opened) {
        return false;
    }
    bool copied = true;
    while (copied && dbus_message_iter_get_arg_type(&sub) != DBUS_TYPE_INVALID) {
        copied = append_iter_copy(&base_sub, &sub);
        dbus_message_iter_next(&sub);
    }
    if (!copied) {
        // A container closed over a missing value would make a corrupt message.
        dbus_message_iter_abandon_container(base, &base_sub);
        return false;
    }
    return dbus_message_iter_close_container(base, &base_sub);
}

void for_each_dict_entry(DBusMessageIter* iter, int key_type,
                         const std::function<void(DBusMessageIter* key, DBusMessageIter* value)>& visit) {
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY) {
        return;
    }
    DBusMessageIter dict;
    dbus_message_iter_recurse(iter, &dict);
    while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter key, value;
        dbus_message_iter_recurse(&dict, &key);
        if (dbus_message_iter_get_arg_type(&key) != key_type) {
            break;
        }
        value = key;
        dbus_message_iter_next(&value);
        visit(&key, &value);
        dbus_message_iter_next(&dict);
    }
}

}  // namespace gdbus
