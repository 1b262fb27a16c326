#pragma once
// Ini files as a dictionary of "section" and "section:key" entries (both lower
// case), with typed getters and dumps. A null dictionary reads as "not found".
#include "vyrhal_dictionary.h"

#ifdef __cplusplus
extern "C" {
#endif

// Loads a file; null when it cannot be read, has an over-long line or any syntax error.
dictionary* vyrhalxx_iniparser_load(const char* ininame);
void vyrhalxx_iniparser_freedict(dictionary* d);

// Where the loader's errors go (process-wide); null restores standard error.
void vyrhalxx_iniparser_set_error_callback(int (*errback)(const char*, ...));

int vyrhalxx_iniparser_getnsec(const dictionary* d);
const char* vyrhalxx_iniparser_getsecname(const dictionary* d, int n);
int vyrhalxx_iniparser_getsecnkeys(const dictionary* d, const char* s);
// Fills `keys`, which the caller sizes with vyrhalxx_iniparser_getsecnkeys.
const char** vyrhalxx_iniparser_getseckeys(const dictionary* d, const char* s, const char** keys);

const char* vyrhalxx_iniparser_getstring(const dictionary* d, const char* key, const char* def);
long int vyrhalxx_iniparser_getlongint(const dictionary* d, const char* key, long int notfound);
int vyrhalxx_iniparser_getint(const dictionary* d, const char* key, int notfound);
double vyrhalxx_iniparser_getdouble(const dictionary* d, const char* key, double notfound);
int vyrhalxx_iniparser_getboolean(const dictionary* d, const char* key, int notfound);
int vyrhalxx_iniparser_find_entry(const dictionary* d, const char* entry);
int vyrhalxx_iniparser_set(dictionary* d, const char* entry, const char* val);
void vyrhalxx_iniparser_unset(dictionary* d, const char* entry);

void vyrhalxx_iniparser_dump(const dictionary* d, FILE* f);
void vyrhalxx_iniparser_dumpsection_ini(const dictionary* d, const char* s, FILE* f);
void vyrhalxx_iniparser_dump_ini(const dictionary* d, FILE* f);

#ifdef __cplusplus
}
#endif
