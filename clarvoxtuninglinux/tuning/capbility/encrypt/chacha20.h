#pragma once
// ChaCha20 in its first published form: 20 rounds, 256-bit key, 64-bit nonce,
// 64-bit block counter starting at 0, little-endian words.
#include <cstddef>
#include <cstdint>

typedef struct QvChacha20CtxTag {
    uint32_t state[16];
    uint8_t keystream[64];
    size_t remaining;  // unused bytes left in `keystream`
} QvChacha20Ctx;

// Sets key and nonce and rewinds the key stream to block 0.
void qv_chacha20_init(QvChacha20Ctx* ctx, const uint8_t key[32], const uint8_t nonce[8]);
// XORs `n` bytes with the running key stream; consecutive calls continue it.
void qv_chacha20_xor(QvChacha20Ctx* ctx, const uint8_t* in, uint8_t* out, size_t n);
