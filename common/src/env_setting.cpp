#include "vyrhost/env_setting.h"

#include <cerrno>
#include <cstdlib>

namespace vyrhost {

long long envSetting(const char* name, long long fallback, long long lo, long long hi) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(v, &end, 10);
    return (*end != '\0' || errno != 0 || n < lo || n > hi) ? fallback : n;
}

}  // namespace vyrhost
