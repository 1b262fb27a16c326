#include "HalTools_IniCfg.h"

#include <cstdio>
#include <strings.h>

HalTools_IniCfg::HalTools_IniCfg(const char* path) : pIniDictionary(vyrhalxx_iniparser_load(path)) {}

HalTools_IniCfg::~HalTools_IniCfg() {
    if (pIniDictionary != nullptr) {
        vyrhalxx_iniparser_freedict(pIniDictionary);
    }
}

int HalTools_IniCfg::getInitStatus() {
    return pIniDictionary != nullptr ? 0 : -1;
}

const char* HalTools_IniCfg::value(const char* key, const char* def) {
    return vyrhalxx_iniparser_getstring(pIniDictionary, key, def);
}

int HalTools_IniCfg::value(const char* key, int def) {
    return vyrhalxx_iniparser_getint(pIniDictionary, key, def);
}

long HalTools_IniCfg::value(const char* key, long def) {
    return vyrhalxx_iniparser_getlongint(pIniDictionary, key, def);
}

double HalTools_IniCfg::value(const char* key, double def) {
    return vyrhalxx_iniparser_getdouble(pIniDictionary, key, def);
}

int HalTools_IniCfg::getSwitch(const char* key, int def) {
    const char* v = vyrhalxx_iniparser_getstring(pIniDictionary, key, nullptr);
    if (v == nullptr) {
        return def;
    }
    if (strcasecmp(v, "yes") == 0 || strcasecmp(v, "true") == 0) {
        return 1;
    }
    if (strcasecmp(v, "no") == 0 || strcasecmp(v, "false") == 0) {
        return 0;
    }
    return def;
}

void HalTools_IniCfg::dump() {
    vyrhalxx_iniparser_dump(pIniDictionary, stderr);
}
