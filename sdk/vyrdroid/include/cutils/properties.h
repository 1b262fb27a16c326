#pragma once
// Android-style properties, kept as one file per key in the property folder:
// VYR_PROPERTY_DIR when set, else "/data/property" under the root prefix.

#define PROPERTY_KEY_MAX 32
#define PROPERTY_VALUE_MAX 92

#ifdef __cplusplus
extern "C" {
#endif

// Copies the value (or `default_value`, or "") into `value` (PROPERTY_VALUE_MAX bytes);
// returns its length.
int property_get(const char* key, char* value, const char* default_value);
// 0 on success, -1 on a bad key or value or a write failure.
int property_set(const char* key, const char* value);

#ifdef __cplusplus
}
#endif
