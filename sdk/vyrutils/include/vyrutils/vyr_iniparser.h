#pragma once
// Ini reader of the maker's common library: "section:key" lookups in a
// loaded file. Booleans read 1/y/Y/t/T as true and 0/n/N/f/F as false.
#ifdef __cplusplus
extern "C" {
#endif

typedef struct _dictionary_ dictionary;

// The file's dictionary, or null when it cannot be read; free it with
// vyr_iniparser_freedict.
dictionary* vyr_iniparser_load(const char* path);
// The boolean at "section:key", or `notfound` when it is missing or not a boolean.
int vyr_iniparser_getboolean(const dictionary* dict, const char* key, int notfound);
void vyr_iniparser_freedict(dictionary* dict);

#ifdef __cplusplus
}
#endif
