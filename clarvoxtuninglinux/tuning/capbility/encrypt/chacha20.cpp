#include "chacha20.h"

#include <cstring>

namespace {

uint32_t rotl(uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

uint32_t load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void store32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void quarterRound(uint32_t* x, int a, int b, int c, int d) {
    x[a] += x[b];
    x[d] = rotl(x[d] ^ x[a], 16);
    x[c] += x[d];
    x[b] = rotl(x[b] ^ x[c], 12);
    x[a] += x[b];
    x[d] = rotl(x[d] ^ x[a], 8);
    x[c] += x[d];
    x[b] = rotl(x[b] ^ x[c], 7);
}

void nextBlock(QvChacha20Ctx* ctx) {
    uint32_t x[16];
    memcpy(x, ctx->state, sizeof x);
    for (int i = 0; i < 10; ++i) {
        quarterRound(x, 0, 4, 8, 12);
        quarterRound(x, 1, 5, 9, 13);
        quarterRound(x, 2, 6, 10, 14);
        quarterRound(x, 3, 7, 11, 15);
        quarterRound(x, 0, 5, 10, 15);
        quarterRound(x, 1, 6, 11, 12);
        quarterRound(x, 2, 7, 8, 13);
        quarterRound(x, 3, 4, 9, 14);
    }
    for (int i = 0; i < 16; ++i) {
        store32(ctx->keystream + 4 * i, x[i] + ctx->state[i]);
    }
    // 64-bit block counter in words 12 (low) and 13 (high).
    if (++ctx->state[12] == 0) {
        ++ctx->state[13];
    }
    ctx->remaining = sizeof ctx->keystream;
}

}  // namespace

void qv_chacha20_init(QvChacha20Ctx* ctx, const uint8_t key[32], const uint8_t nonce[8]) {
    static const uint8_t kSigma[16] = {'e', 'x', 'p', 'a', 'n', 'd', ' ', '3',
                                       '2', '-', 'b', 'y', 't', 'e', ' ', 'k'};
    for (int i = 0; i < 4; ++i) {
        ctx->state[i] = load32(kSigma + 4 * i);
    }
    for (int i = 0; i < 8; ++i) {
        ctx->state[4 + i] = load32(key + 4 * i);
    }
    ctx->state[12] = 0;
    ctx->state[13] = 0;
    ctx->state[14] = load32(nonce);
    ctx->state[15] = load32(nonce + 4);
    ctx->remaining = 0;
}

void qv_chacha20_xor(QvChacha20Ctx* ctx, const uint8_t* in, uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (ctx->remaining == 0) {
            nextBlock(ctx);
        }
        out[i] = in[i] ^ ctx->keystream[sizeof ctx->keystream - ctx->remaining];
        --ctx->remaining;
    }
}
