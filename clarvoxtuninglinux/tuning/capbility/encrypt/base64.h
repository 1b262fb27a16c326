#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).
#include <cstddef>
#include <cstdint>

// Writes (n + 2) / 3 * 4 characters and a NUL to `out`; returns the character count.
size_t qv_base64_encode(const uint8_t* in, size_t n, char* out);
// Decodes `m` characters into `out` (room for m / 4 * 3 bytes) and returns the
// byte count. A length that is not a multiple of 4, or any character outside
// the alphabet, gives 0; decoding stops at the first "=".
size_t qv_base64_decode(const char* in, size_t m, uint8_t* out);
