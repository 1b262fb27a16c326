#include "channel_config_names.h"

#include <cstdio>
#include <cstring>

#include "qv_platform.h"

bool qvPropertyStartsWith(const char* name, const char* prefix) {
    char value[128] = {0};
    return qv_property_get(name, value, sizeof value) == 0 && strncmp(value, prefix, strlen(prefix)) == 0;
}

int qvFormatConfigName(const char* func, char* buf, int size, const char* format, bool amplified) {
    if (buf == nullptr || size <= 0) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: invalid params\n", QV_TAG, func);
        return -1;
    }
    if (amplified) {
        qv_vyr_platform_log(QvLogLevel_DEBUG, "[%s]%s: we got sound box here\n", QV_TAG, func);
    }
    int n = snprintf(buf, static_cast<size_t>(size), format, amplified ? "_amp" : "");
    // A cut name would name another file.
    if (n <= 0 || n >= size) {
        qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed to format config name\n", QV_TAG, func);
        return -1;
    }
    return 0;
}
