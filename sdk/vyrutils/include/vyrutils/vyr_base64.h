#pragma once
// The maker's Base64 helpers (standard alphabet with padding). Both return a
// newly allocated, NUL-terminated buffer that the caller releases with free(),
// or null on failure.
#include <cstddef>

// Encodes `len` bytes.
char* base64_encode(const unsigned char* data, size_t len);
// Decodes NUL-terminated Base64 text; `outLen` gets the byte count.
unsigned char* base64_decode(const char* text, size_t* outLen);
