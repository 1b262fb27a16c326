#pragma once
// Text helpers shared by the loader and the getters.
#include <cstddef>

namespace vyrhalini {

// Sizes of the loader's work buffers and of the key lower-casing.
constexpr size_t kLineChars = 3095;          // line buffer, newline included
constexpr size_t kWorkBuf = kLineChars + 2;  // line, section, key, value
constexpr size_t kGetterKeyChars = 3095;
constexpr size_t kSetKeyChars = 3096;

// Lower-cases at most `maxChars` characters of `in` into `out` (maxChars + 1 bytes).
void lowerCopy(const char* in, char* out, size_t maxChars);

// Strips leading and trailing white space in place; returns `s`.
char* strip(char* s);

}  // namespace vyrhalini
