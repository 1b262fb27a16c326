#pragma once
// Value helpers of the ConnMan client: append plain values or {key: variant}
// entries, and fetch values of an expected type, arrays, byte arrays,
// dictionary entries and structure members from libdbus iterators. They know
// nothing of ConnMan. Results: 0, or -22 (invalid argument, unexpected type),
// -12 (out of memory).
#include <dbus/dbus.h>

// What the fetch helpers read, and what their two outputs mean:
//   basic:       nothing, value
//   array:       element count, array (a malloc'd vector, freed with free())
//   fixed array: element count, pointer to the bytes (owned by the message)
//   container:   nothing, the caller's iterator, opened on the value
enum cui_dbus_kind {
    CUI_DBUS_BASIC = 0,
    CUI_DBUS_ARRAY = 1,
    CUI_DBUS_FIXED_ARRAY = 2,
    CUI_DBUS_CONTAINER = 3,
};

typedef void (*cui_dbus_append_cb_t)(DBusMessageIter* iter, void* user_data);
typedef int (*cui_dbus_foreach_cb_t)(DBusMessageIter* iter, void* user_data);

const char* map_basic_to_signature(int type);

// libdbus aborts the process on a string that is not UTF-8 (or a null one):
// every caller's or peer's text is checked with this before it is appended.
bool cui_dbus_text_valid(const char* text);
// The same for a value of `type` as cui_dbus_append_basic takes it; values
// that are not strings are always valid.
bool cui_dbus_basic_valid(int type, const void* value);

void cui_dbus_append_basic(DBusMessageIter* iter, const char* key, int type, const void* value);
void cui_dbus_append_array(DBusMessageIter* iter, const char* key, int type, cui_dbus_append_cb_t fill,
                           void* fill_data);
// `value` points at the element pointer, as for dbus_message_iter_append_fixed_array.
void cui_dbus_append_fixed_array(DBusMessageIter* iter, const char* key, int type, int count,
                                 const void* value);
void cui_dbus_append_dict(DBusMessageIter* iter, const char* key, cui_dbus_append_cb_t fill, void* fill_data);
// `value` is the value pointer (basic, fixed array) or the filler's data (array, dictionary).
void cui_dbus_append_dict_entry(DBusMessageIter* iter, const char* key, unsigned int kind, int type,
                                int count, cui_dbus_append_cb_t fill, const void* value);

int cui_dbus_get_basic(DBusMessageIter* iter, int type, void* out);
int cui_dbus_get_basic_variant(DBusMessageIter* iter, int type, void* out);
// `array` receives a void* to a vector of `*count` elements followed by a
// zeroed slot; slots are as wide as the element's C type (pointers for s, o, g).
int cui_dbus_get_array(DBusMessageIter* iter, int type, int* count, void* array);
int cui_dbus_get_fixed_array(DBusMessageIter* iter, int* count, void* bytes);
int cui_dbus_get(DBusMessageIter* iter, unsigned int kind, int type, void* first, void* second);
int cui_dbus_foreach_dict_entry(DBusMessageIter* iter, cui_dbus_foreach_cb_t callback, void* user_data);
int cui_dbus_get_dict_entry(DBusMessageIter* iter, const char* key, unsigned int kind, int type, void* first,
                            void* second);
// `position` counts from 1.
int cui_dbus_get_struct_entry(DBusMessageIter* iter, int position, unsigned int kind, int type, void* first,
                              void* second);
