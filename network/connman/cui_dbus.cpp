#include "cui_dbus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Slot width of one array element in the vector handed out: the C type's.
size_t slot_width(int type) {
    switch (type) {
        case DBUS_TYPE_BOOLEAN:
            return sizeof(dbus_bool_t);
        case DBUS_TYPE_INT16:
        case DBUS_TYPE_UINT16:
        case DBUS_TYPE_INT32:
        case DBUS_TYPE_UINT32:
            return 4;
        case DBUS_TYPE_DOUBLE:
            return sizeof(double);
        case DBUS_TYPE_STRING:
        case DBUS_TYPE_OBJECT_PATH:
        case DBUS_TYPE_SIGNATURE:
            return sizeof(char*);
        default:
            return 0;
    }
}

struct dict_lookup {
    const char* key;
    unsigned int kind;
    int type;
    void* first;
    void* second;
    int result;
};

int lookup_entry(DBusMessageIter* entry, void* user_data) {
    dict_lookup* lookup = static_cast<dict_lookup*>(user_data);
    const char* key = nullptr;
    if (cui_dbus_get_basic(entry, DBUS_TYPE_STRING, &key) != 0 || std::strcmp(key, lookup->key) != 0) {
        return 0;
    }
    DBusMessageIter value;
    dbus_message_iter_next(entry);
    if (dbus_message_iter_get_arg_type(entry) != DBUS_TYPE_VARIANT) {
        lookup->result = -EINVAL;
        return 1;
    }
    dbus_message_iter_recurse(entry, &value);
    lookup->result = cui_dbus_get(&value, lookup->kind, lookup->type, lookup->first, lookup->second);
    return 1;
}

}  // namespace

const char* map_basic_to_signature(int type) {
    switch (type) {
        case DBUS_TYPE_BOOLEAN:
            return DBUS_TYPE_BOOLEAN_AS_STRING;
        case DBUS_TYPE_DOUBLE:
            return DBUS_TYPE_DOUBLE_AS_STRING;
        case DBUS_TYPE_DICT_ENTRY:
            return "e";
        case DBUS_TYPE_SIGNATURE:
            return DBUS_TYPE_SIGNATURE_AS_STRING;
        case DBUS_TYPE_INT32:
            return DBUS_TYPE_INT32_AS_STRING;
        case DBUS_TYPE_INT16:
            return DBUS_TYPE_INT16_AS_STRING;
        case DBUS_TYPE_OBJECT_PATH:
            return DBUS_TYPE_OBJECT_PATH_AS_STRING;
        case DBUS_TYPE_UINT16:
            return DBUS_TYPE_UINT16_AS_STRING;
        case DBUS_TYPE_STRING:
            return DBUS_TYPE_STRING_AS_STRING;
        case DBUS_TYPE_UINT32:
            return DBUS_TYPE_UINT32_AS_STRING;
        case DBUS_TYPE_BYTE:
            return DBUS_TYPE_BYTE_AS_STRING;
        default:
            return DBUS_TYPE_VARIANT_AS_STRING;
    }
}

bool cui_dbus_text_valid(const char* text) {
    return text != nullptr && dbus_validate_utf8(text, nullptr);
}

bool cui_dbus_basic_valid(int type, const void* value) {
    switch (type) {
        case DBUS_TYPE_STRING:
            return value != nullptr && cui_dbus_text_valid(*static_cast<const char* const*>(value));
        case DBUS_TYPE_OBJECT_PATH:
            return value != nullptr && *static_cast<const char* const*>(value) != nullptr &&
                   dbus_validate_path(*static_cast<const char* const*>(value), nullptr);
        case DBUS_TYPE_SIGNATURE:
            return value != nullptr && *static_cast<const char* const*>(value) != nullptr &&
                   dbus_signature_validate(*static_cast<const char* const*>(value), nullptr);
        default:
            return true;
    }
}

void cui_dbus_append_basic(DBusMessageIter* iter, const char* key, int type, const void* value) {
    if (key == nullptr) {
        dbus_message_iter_append_basic(iter, type, value);
        return;
    }
    DBusMessageIter variant;
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, map_basic_to_signature(type), &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(iter, &variant);
}

void cui_dbus_append_array(DBusMessageIter* iter, const char* key, int type, cui_dbus_append_cb_t fill,
                           void* fill_data) {
    DBusMessageIter variant, array;
    DBusMessageIter* outer = iter;
    if (key != nullptr) {
        char signature[3] = {DBUS_TYPE_ARRAY, map_basic_to_signature(type)[0], '\0'};
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, signature, &variant);
        outer = &variant;
    }
    dbus_message_iter_open_container(outer, DBUS_TYPE_ARRAY, map_basic_to_signature(type), &array);
    if (fill != nullptr) {
        fill(&array, fill_data);
    }
    dbus_message_iter_close_container(outer, &array);
    if (key != nullptr) {
        dbus_message_iter_close_container(iter, &variant);
    }
}

void cui_dbus_append_fixed_array(DBusMessageIter* iter, const char* key, int type, int count,
                                 const void* value) {
    DBusMessageIter variant, array;
    DBusMessageIter* outer = iter;
    if (key != nullptr) {
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT,
                                         DBUS_TYPE_ARRAY_AS_STRING DBUS_TYPE_BYTE_AS_STRING, &variant);
        outer = &variant;
    }
    dbus_message_iter_open_container(outer, DBUS_TYPE_ARRAY, map_basic_to_signature(type), &array);
    dbus_message_iter_append_fixed_array(&array, type, value, count);
    dbus_message_iter_close_container(outer, &array);
    if (key != nullptr) {
        dbus_message_iter_close_container(iter, &variant);
    }
}

void cui_dbus_append_dict(DBusMessageIter* iter, const char* key, cui_dbus_append_cb_t fill,
                          void* fill_data) {
    static const char kEntry[] = DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING DBUS_TYPE_STRING_AS_STRING
        DBUS_TYPE_VARIANT_AS_STRING DBUS_DICT_ENTRY_END_CHAR_AS_STRING;
    static const char kDict[] = DBUS_TYPE_ARRAY_AS_STRING DBUS_DICT_ENTRY_BEGIN_CHAR_AS_STRING
        DBUS_TYPE_STRING_AS_STRING DBUS_TYPE_VARIANT_AS_STRING DBUS_DICT_ENTRY_END_CHAR_AS_STRING;
    DBusMessageIter variant, dict;
    DBusMessageIter* outer = iter;
    if (key != nullptr) {
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, kDict, &variant);
        outer = &variant;
    }
    dbus_message_iter_open_container(outer, DBUS_TYPE_ARRAY, kEntry, &dict);
    if (fill != nullptr) {
        fill(&dict, fill_data);
    }
    dbus_message_iter_close_container(outer, &dict);
    if (key != nullptr) {
        dbus_message_iter_close_container(iter, &variant);
    }
}

void cui_dbus_append_dict_entry(DBusMessageIter* iter, const char* key, unsigned int kind, int type,
                                int count, cui_dbus_append_cb_t fill, const void* value) {
    DBusMessageIter entry;
    dbus_message_iter_open_container(iter, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    switch (kind) {
        case CUI_DBUS_BASIC:
            cui_dbus_append_basic(&entry, key, type, value);
            break;
        case CUI_DBUS_ARRAY:
            cui_dbus_append_array(&entry, key, type, fill, const_cast<void*>(value));
            break;
        case CUI_DBUS_FIXED_ARRAY:
            cui_dbus_append_fixed_array(&entry, key, type, count, value);
            break;
        case CUI_DBUS_CONTAINER:
            cui_dbus_append_dict(&entry, key, fill, const_cast<void*>(value));
            break;
        default:
            break;
    }
    dbus_message_iter_close_container(iter, &entry);
}

int cui_dbus_get_basic(DBusMessageIter* iter, int type, void* out) {
    if (out == nullptr || dbus_message_iter_get_arg_type(iter) != type || !dbus_type_is_basic(type)) {
        return -EINVAL;
    }
    dbus_message_iter_get_basic(iter, out);
    return 0;
}

int cui_dbus_get_basic_variant(DBusMessageIter* iter, int type, void* out) {
    if (out == nullptr || dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_VARIANT) {
        return -EINVAL;
    }
    DBusMessageIter value;
    dbus_message_iter_recurse(iter, &value);
    return cui_dbus_get_basic(&value, type, out);
}

int cui_dbus_get_array(DBusMessageIter* iter, int type, int* count, void* array) {
    size_t width = slot_width(type);
    if (count == nullptr || array == nullptr || width == 0) {
        return -EINVAL;
    }
    *count = 0;
    *static_cast<void**>(array) = nullptr;

    DBusMessageIter variant, elements;
    DBusMessageIter* current = iter;
    if (dbus_message_iter_get_arg_type(current) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(current, &variant);
        current = &variant;
    }
    if (dbus_message_iter_get_arg_type(current) != DBUS_TYPE_ARRAY) {
        return -EINVAL;
    }
    dbus_message_iter_recurse(current, &elements);

    char* block = nullptr;
    int n = 0;
    for (int element = dbus_message_iter_get_arg_type(&elements); element != DBUS_TYPE_INVALID;
         dbus_message_iter_next(&elements), element = dbus_message_iter_get_arg_type(&elements)) {
        // Room for this element and the terminating slot behind it.
        char* grown = static_cast<char*>(std::realloc(block, width * static_cast<size_t>(n + 2)));
        if (grown == nullptr) {
            std::free(block);
            return -ENOMEM;
        }
        block = grown;
        char* slot = block + width * static_cast<size_t>(n);
        std::memset(slot, 0, width * 2);
        int result;
        if (element == DBUS_TYPE_VARIANT) {
            result = cui_dbus_get_basic_variant(&elements, type, slot) == 0 ? 0 : -ENOMEM;
        } else {
            result = cui_dbus_get_basic(&elements, type, slot);
        }
        if (result != 0) {
            std::free(block);
            return result;
        }
        n++;
    }
    *count = n;
    *static_cast<void**>(array) = block;
    return 0;
}

int cui_dbus_get_fixed_array(DBusMessageIter* iter, int* count, void* bytes) {
    if (count == nullptr || bytes == nullptr || dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(iter) != DBUS_TYPE_BYTE) {
        return -EINVAL;
    }
    DBusMessageIter array;
    dbus_message_iter_recurse(iter, &array);
    dbus_message_iter_get_fixed_array(&array, bytes, count);
    return 0;
}

int cui_dbus_get(DBusMessageIter* iter, unsigned int kind, int type, void* first, void* second) {
    switch (kind) {
        case CUI_DBUS_BASIC:
            return cui_dbus_get_basic(iter, type, second);
        case CUI_DBUS_ARRAY:
            return cui_dbus_get_array(iter, type, static_cast<int*>(first), second);
        case CUI_DBUS_FIXED_ARRAY:
            return cui_dbus_get_fixed_array(iter, static_cast<int*>(first), second);
        case CUI_DBUS_CONTAINER:
            if (second == nullptr || !dbus_type_is_container(dbus_message_iter_get_arg_type(iter))) {
                return -EINVAL;
            }
            dbus_message_iter_recurse(iter, static_cast<DBusMessageIter*>(second));
            return 0;
        default:
            return -EINVAL;
    }
}

int cui_dbus_foreach_dict_entry(DBusMessageIter* iter, cui_dbus_foreach_cb_t callback, void* user_data) {
    if (callback == nullptr || dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(iter) == DBUS_TYPE_BYTE) {
        return -EINVAL;
    }
    DBusMessageIter dict;
    dbus_message_iter_recurse(iter, &dict);
    while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&dict, &entry);
        if (callback(&entry, user_data) != 0) {
            return 0;
        }
        dbus_message_iter_next(&dict);
    }
    return -EINVAL;
}

int cui_dbus_get_dict_entry(DBusMessageIter* iter, const char* key, unsigned int kind, int type, void* first,
                            void* second) {
    if (key == nullptr) {
        return -EINVAL;
    }
    dict_lookup lookup = {key, kind, type, first, second, -EINVAL};
    if (cui_dbus_foreach_dict_entry(iter, lookup_entry, &lookup) != 0) {
        return -EINVAL;
    }
    return lookup.result;
}

int cui_dbus_get_struct_entry(DBusMessageIter* iter, int position, unsigned int kind, int type, void* first,
                              void* second) {
    if (position < 1 || dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_STRUCT) {
        return -EINVAL;
    }
    DBusMessageIter member;
    dbus_message_iter_recurse(iter, &member);
    for (int i = 1; i < position; i++) {
        if (!dbus_message_iter_next(&member)) {
            return -EINVAL;
        }
    }
    if (dbus_message_iter_get_arg_type(&member) == DBUS_TYPE_INVALID) {
        return -EINVAL;
    }
    return cui_dbus_get(&member, kind, type, first, second);
}
