#include "earback_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "qv_platform.h"

namespace {

// Project defaults, not checked against the real driver: a device whose
// driver expects other values sets them through the environment.
const uint32_t kDefaultHandshakeKey = 0x5a3c96e1u;
const char kDefaultMicPattern[] = "bc:%x";
const char kPlaceholder[] = "%x";

const char* setting(const char* name) {
    const char* v = getenv(name);
    return v != nullptr && *v != '\0' ? v : nullptr;
}

// Whole text as an unsigned number of at most `max`; false otherwise.
bool parseUnsigned(const char* text, int base, unsigned long long max, unsigned long long* out) {
    if (text[0] == '-' || text[0] == '+' || text[0] == ' ') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long v = strtoull(text, &end, base);
    if (errno != 0 || end == text || *end != '\0' || v > max) {
        return false;
    }
    *out = v;
    return true;
}

}  // namespace

bool qvEarBackHandshakeKey(uint32_t* key) {
    const char* text = setting(QV_EB_KEY_ENV);
    if (text == nullptr) {
        *key = kDefaultHandshakeKey;
        return true;
    }
    unsigned long long v = 0;
    if (!parseUnsigned(text, 0, 0xffffffffull, &v)) {
        QVLOGE("[%s]%s: setting %s is not a 32-bit number\n", QV_EB_KEY_ENV);
        return false;
    }
    *key = static_cast<uint32_t>(v);
    return true;
}

bool qvEarBackMicAnswer(uint32_t answer, std::string* text) {
    const char* p = setting(QV_EB_MIC_PATTERN_ENV);
    std::string pattern = p != nullptr ? p : kDefaultMicPattern;
    size_t at = pattern.find(kPlaceholder);
    if (at == std::string::npos || pattern.find(kPlaceholder, at + 1) != std::string::npos) {
        QVLOGE("[%s]%s: setting %s must hold one %%x\n", QV_EB_MIC_PATTERN_ENV);
        return false;
    }
    char hex[16];
    snprintf(hex, sizeof hex, "%x", answer);
    *text = pattern.substr(0, at) + hex + pattern.substr(at + 2);
    return true;
}

std::string qvEarBackSocketName() {
    const char* name = setting(QV_EB_SOCKET_ENV);
    return name != nullptr ? name : QV_EB_DEFAULT_SOCKET_NAME;
}

bool qvEarBackServerUidAllowed(uid_t uid) {
    const char* text = setting(QV_EB_SERVER_UID_ENV);
    if (text == nullptr) {
        return uid == 0 || uid == getuid();
    }
    unsigned long long want = 0;
    if (!parseUnsigned(text, 10, static_cast<uid_t>(-1) - 1ull, &want)) {
        QVLOGE("[%s]%s: setting %s is not a uid\n", QV_EB_SERVER_UID_ENV);
        return false;
    }
    return uid == static_cast<uid_t>(want);
}
