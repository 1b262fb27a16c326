#define LOG_TAG "Storage@ManagerService"
#include "StorageProperties.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cutils/properties.h>

#include "StorageLog.h"

namespace storage {

std::string GetTextProperty(const char* key, const char* def) {
    char value[PROPERTY_VALUE_MAX];
    property_get(key, value, def);
    return value;
}

bool GetBoolProperty(const char* key, bool def) {
    std::string v = GetTextProperty(key, "");
    if (v == "1" || v == "y" || v == "yes" || v == "on" || v == "true") {
        return true;
    }
    if (v == "0" || v == "n" || v == "no" || v == "off" || v == "false") {
        return false;
    }
    return def;
}

int GetIntProperty(const char* key, int def) {
    std::string v = GetTextProperty(key, "");
    if (v.empty()) {
        return def;
    }
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (errno != 0 || end == v.c_str() || *end != '\0' || n < INT_MIN ||
        n > static_cast<long long>(UINT_MAX)) {
        return def;
    }
    // An unsigned value stored by "%u" reads back as the same 32 bits.
    return static_cast<int>(static_cast<unsigned int>(n));
}

PvrSettings ReadPvrSettings() {
    PvrSettings s;
    s.rec = GetBoolProperty(kPvrRecEnableKey, false);
    s.tshift = GetBoolProperty(kPvrTshiftEnableKey, false);
    s.sizeLimit = GetIntProperty(kPvrDeviceSizeLimitKey, 0);
    s.identity = GetTextProperty(kPvrIdentityKey, "no");
    STORAGE_LOGI("s32PvrDevSizeLimit: %d/MB\n", s.sizeLimit);
    return s;
}

}  // namespace storage
