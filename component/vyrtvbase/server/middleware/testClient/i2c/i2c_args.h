#pragma once
// Command-line numbers of the I2C tools: base 0 (decimal, 0x hex, 0 octal),
// the whole argument, within int32. A typo must not turn into register 0.
#include <cerrno>
#include <climits>
#include <cstdlib>

inline bool i2cNumber(const char* text, int* out) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 0);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *out = static_cast<int>(v);
    return true;
}

// The first n arguments after the program name into out.
inline bool i2cNumbers(char** argv, int n, int* out) {
    for (int i = 0; i < n; ++i) {
        if (!i2cNumber(argv[i + 1], &out[i])) {
            return false;
        }
    }
    return true;
}
