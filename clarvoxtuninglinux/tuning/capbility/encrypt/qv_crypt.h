#pragma once
// The envelope cipher: ChaCha20 key stream XOR, carried as Base64 text.
#include <cstddef>
#include <cstdint>

// New NUL-terminated Base64 text of the enciphered `text` (free() it), or null.
char* encryt_json_config(const char* text);
// New NUL-terminated deciphered text of `base64` (free() it), or null. Base64
// that does not decode gives an empty text.
char* decryt_json_config(const char* base64);

// Enciphers `n` bytes into `out`; with `withTimePrefix` the bytes are preceded
// by the current time in seconds (32-bit little-endian) and 4 zero bytes.
// Returns the bytes written, or -1 when `outSize` is too small.
long qv_encrypt_buffer(const uint8_t* in, size_t n, uint8_t* out, size_t outSize, int withTimePrefix);
// The reverse; with `withTimePrefix` the 8 prefix bytes are dropped.
long qv_decrypt_buffer(const uint8_t* in, size_t n, uint8_t* out, size_t outSize, int withTimePrefix);
