// Board model and product type from the boot loader's environment, with the
// board's default codes when it keeps none.
#include "VyrSysCfg.h"

#include <cstring>

#include "amlapi_device.h"
#include "vyr_board_defaults.h"
#include "vyrhal_report.h"

namespace {

struct Attr {
    const char* key;
    const char* envKey;
    const char* defaultCode;
};

const Attr kAttrs[] = {
    {"ro.build.vyrmodel", "ubootenv.var.ro.build.vyrmodel", VYR_DEFAULT_BOARD_MODEL},
    {"ro.build.vyrtype", "ubootenv.var.ro.build.vyrtype", VYR_DEFAULT_PRODUCT_TYPE},
};

const Attr* findAttr(const CHAR* key) {
    for (const Attr& attr : kAttrs) {
        if (key != nullptr && std::strcmp(key, attr.key) == 0) {
            return &attr;
        }
    }
    return nullptr;
}

// The boot variable into a local buffer of the caller's size (a longer value
// is cut there); false (with the failure line) when missing.
bool readEnv(const Attr& attr, char* text, size_t size, const char* func) {
    if (DevGetUbootEnvBounded(attr.envKey, text, size) < 0) {
        vyrhal::printLine("[E:VYRHAL@SYSCFG][func: %s][line: %d], failure!!\n", func, __LINE__);
        return false;
    }
    return true;
}

// The variable comes from outside: never more than the caller's buffer holds.
void copyBounded(CHAR* value, const char* text) {
    size_t len = strnlen(text, VYR_SYSCFG_VALUE_SIZE - 1);
    std::memcpy(value, text, len);
    value[len] = '\0';
}

// At most a caller's buffer of the documented size is shown.
int shown(const CHAR* value) {
    return value != nullptr ? static_cast<int>(strnlen(value, VYR_SYSCFG_VALUE_SIZE - 1)) : 0;
}

}  // namespace

extern "C" S32 VyrHalSysCfgGetAttr(const CHAR* key, CHAR* value, const CHAR*) {
    vyrhal::printLine("[I:VYRHAL@SYSCFG]%s:%d  key:%s \r\n\n", __func__, __LINE__, key ? key : "(null)");
    const Attr* attr = findAttr(key);
    if (attr != nullptr) {
        VYRHAL_CHECK_PTR(value);
        char text[VYR_SYSCFG_VALUE_SIZE] = {0};
        copyBounded(value, readEnv(*attr, text, sizeof text, __func__) ? text : attr->defaultCode);
    }
    vyrhal::printLine("[I:VYRHAL@SYSCFG]%s:%d  key:%s value:%.*s \r\n\n", __func__, __LINE__,
                      key ? key : "(null)", shown(value), value ? value : "");
    return 0;
}

extern "C" S32 VyrHalSysCfgSetAttr(const CHAR* key, const CHAR* value) {
    const Attr* attr = findAttr(key);
    if (attr != nullptr) {
        char text[VYR_SYSCFG_VALUE_SIZE] = {0};
        readEnv(*attr, text, sizeof text, __func__);
    }
    vyrhal::printLine("[I:VYRHAL@SYSCFG]%s:%d  key:%s value:%s \r\n\n", __func__, __LINE__,
                      key ? key : "(null)", value ? value : "(null)");
    return 0;
}

extern "C" S32 VyrSysCfgGetAttr(const CHAR* key, CHAR* value, const CHAR* default_value) {
    return VyrHalSysCfgGetAttr(key, value, default_value);
}

extern "C" S32 VyrSysCfgSetAttr(const CHAR* key, const CHAR* value) {
    return VyrHalSysCfgSetAttr(key, value);
}
