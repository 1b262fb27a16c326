#pragma once
// One loaded ini file answering typed lookups by "section:key" (any case).
#include "vyrhal_iniparser.h"

class HalTools_IniCfg {
public:
    explicit HalTools_IniCfg(const char* path);
    ~HalTools_IniCfg();
    HalTools_IniCfg(const HalTools_IniCfg&) = delete;
    HalTools_IniCfg& operator=(const HalTools_IniCfg&) = delete;

    // 0 when the file was loaded, -1 otherwise (then every lookup gives its default).
    int getInitStatus();
    const char* value(const char* key, const char* def);
    int value(const char* key, int def);
    long value(const char* key, long def);
    double value(const char* key, double def);
    // 1 for yes/true, 0 for no/false (whole value, any case), else `def`.
    int getSwitch(const char* key, int def);
    void dump();

private:
    dictionary* pIniDictionary;
};
