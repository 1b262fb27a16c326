#pragma once
// String dictionary of the ini parser: owned copies of keys and values, found
// by a linear scan comparing a one-at-a-time hash, then the key text.
#include <stddef.h>
#include <stdio.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _dictionary_ {
    int n;           // entries in use
    ssize_t size;    // slots
    char** val;      // values (an entry may have none)
    char** key;      // keys; null marks a free slot
    unsigned* hash;  // hash of each key
} dictionary;

unsigned vyrhalxx_dictionary_hash(const char* key);
dictionary* vyrhalxx_dictionary_new(size_t size);
void vyrhalxx_dictionary_del(dictionary* d);
const char* vyrhalxx_dictionary_get(const dictionary* d, const char* key, const char* def);
int vyrhalxx_dictionary_set(dictionary* d, const char* key, const char* val);
void vyrhalxx_dictionary_unset(dictionary* d, const char* key);
void vyrhalxx_dictionary_dump(const dictionary* d, FILE* out);

#ifdef __cplusplus
}
#endif
