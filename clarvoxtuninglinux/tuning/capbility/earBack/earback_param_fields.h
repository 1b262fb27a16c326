#pragma once
// A parameter group as a table: each entry names a node or key and the int
// member of the record it carries, so a group is written in table order.
#include <cstddef>
#include <cstring>

typedef struct ParamFieldTag {
    const char* name;
    size_t offset;  // of an int member of the group's record
} ParamField;

inline int paramFieldValue(const void* record, const ParamField& field) {
    int v;
    memcpy(&v, static_cast<const char*>(record) + field.offset, sizeof v);
    return v;
}

#define QV_FIELD(name, type, member) \
    ParamField {                     \
        name, offsetof(type, member) \
    }
