#include "vyrutils/vyr_iniparser.h"

#include <iniparser/iniparser.h>

dictionary* vyr_iniparser_load(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    return iniparser_load(path);
}

int vyr_iniparser_getboolean(const dictionary* dict, const char* key, int notfound) {
    if (dict == nullptr || key == nullptr) {
        return notfound;
    }
    return iniparser_getboolean(dict, key, notfound);
}

void vyr_iniparser_freedict(dictionary* dict) {
    if (dict != nullptr) {
        iniparser_freedict(dict);
    }
}
