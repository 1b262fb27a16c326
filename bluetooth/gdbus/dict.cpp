// Dictionary entries {key: variant} for method arguments.
#include "gdbus.h"

namespace gdbus {
namespace {

void append_variant(DBusMessageIter* iter, int type, const void* value) {
    char signature[2] = {static_cast<char>(type), '\0'};
    DBusMessageIter variant;
    dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(iter, &variant);
}

void append_array_variant(DBusMessageIter* iter, int type, const void* array, int n_elements) {
    char variant_sig[3] = {DBUS_TYPE_ARRAY, static_cast<char>(type), '\0'};
    char element_sig[2] = {static_cast<char>(type), '\0'};
    DBusMessageIter variant, elements;
    dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, variant_sig, &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, element_sig, &elements);
    if (dbus_type_is_fixed(type)) {
        dbus_message_iter_append_fixed_array(&elements, type, array, n_elements);
    } else if (type == DBUS_TYPE_STRING || type == DBUS_TYPE_OBJECT_PATH) {
        const char* const* strings = *static_cast<const char* const* const*>(array);
        for (int i = 0; i < n_elements; i++) {
            dbus_message_iter_append_basic(&elements, type, &strings[i]);
        }
    }
    dbus_message_iter_close_container(&variant, &elements);
    dbus_message_iter_close_container(iter, &variant);
}

}  // namespace

void g_dbus_dict_append_entry(DBusMessageIter* dict, const char* key, int type, const void* value) {
    if (value == nullptr ||
        (type == DBUS_TYPE_STRING && *static_cast<const char* const*>(value) == nullptr)) {
        return;
    }
    DBusMessageIter entry;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    append_variant(&entry, type, value);
    dbus_message_iter_close_container(dict, &entry);
}

void g_dbus_dict_append_basic_array(DBusMessageIter* dict, int key_type, const void* key, int type,
                                    const void* array, int n_elements) {
    DBusMessageIter entry;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, key_type, key);
    append_array_variant(&entry, type, array, n_elements);
    dbus_message_iter_close_container(dict, &entry);
}

void g_dbus_dict_append_array(DBusMessageIter* dict, const char* key, int type, const void* array,
                              int n_elements) {
    g_dbus_dict_append_basic_array(dict, DBUS_TYPE_STRING, &key, type, array, n_elements);
}

}  // namespace gdbus
