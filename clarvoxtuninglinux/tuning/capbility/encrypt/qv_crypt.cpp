#include "qv_crypt.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "base64.h"
#include "chacha20.h"
#include "qv_key_text.h"
#include "qv_platform.h"

namespace {

const size_t kTimePrefixSize = 8;

// A fresh key stream from block 0 of the configured key; false without a key.
bool startStream(QvChacha20Ctx* ctx) {
    uint8_t key[32];
    uint8_t nonce[8];
    if (!qvGetCipherKey(key, nonce)) {
        return false;
    }
    qv_chacha20_init(ctx, key, nonce);
    memset(key, 0, sizeof key);
    return true;
}

}  // namespace

char* encryt_json_config(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    QvChacha20Ctx ctx;
    if (!startStream(&ctx)) {
        return nullptr;
    }
    size_t n = strlen(text);
    std::vector<uint8_t> cipher(n);
    qv_chacha20_xor(&ctx, reinterpret_cast<const uint8_t*>(text), cipher.data(), n);
    size_t outSize = (n + 2) / 3 * 4 + 2;
    char* out = static_cast<char*>(malloc(outSize));
    if (out == nullptr) {
        QVLOGE("[%s]%s: failed to malloc buffer for config file %d\n\n", static_cast<int>(outSize));
        return nullptr;
    }
    qv_base64_encode(cipher.data(), n, out);
    return out;
}

char* decryt_json_config(const char* base64) {
    if (base64 == nullptr) {
        return nullptr;
    }
    QvChacha20Ctx ctx;
    if (!startStream(&ctx)) {
        return nullptr;
    }
    size_t m = strlen(base64);
    size_t size = m / 4 * 3 + 1;
    uint8_t* decoded = static_cast<uint8_t*>(malloc(size));
    char* out = static_cast<char*>(malloc(size));
    if (decoded == nullptr || out == nullptr) {
        QVLOGE("[%s]%s, unable to malloc buffer for decode\n");
        free(decoded);
        free(out);
        return nullptr;
    }
    size_t k = qv_base64_decode(base64, m, decoded);
    qv_chacha20_xor(&ctx, decoded, reinterpret_cast<uint8_t*>(out), k);
    out[k] = '\0';
    free(decoded);
    return out;
}

long qv_encrypt_buffer(const uint8_t* in, size_t n, uint8_t* out, size_t outSize, int withTimePrefix) {
    size_t prefix = withTimePrefix ? kTimePrefixSize : 0;
    if ((in == nullptr && n > 0) || out == nullptr || outSize < n + prefix) {
        return -1;
    }
    QvChacha20Ctx ctx;
    if (!startStream(&ctx)) {
        return -1;
    }
    if (prefix > 0) {
        uint8_t head[kTimePrefixSize] = {0};
        uint32_t now = static_cast<uint32_t>(time(nullptr));
        for (int i = 0; i < 4; ++i) {
            head[i] = static_cast<uint8_t>(now >> (8 * i));
        }
        qv_chacha20_xor(&ctx, head, out, prefix);
    }
    qv_chacha20_xor(&ctx, in, out + prefix, n);
    return static_cast<long>(n + prefix);
}

long qv_decrypt_buffer(const uint8_t* in, size_t n, uint8_t* out, size_t outSize, int withTimePrefix) {
    size_t prefix = withTimePrefix ? kTimePrefixSize : 0;
    if ((in == nullptr && n > 0) || out == nullptr || n < prefix || outSize < n - prefix) {
        return -1;
    }
    QvChacha20Ctx ctx;
    if (!startStream(&ctx)) {
        return -1;
    }
    if (prefix > 0) {
        uint8_t head[kTimePrefixSize];
        qv_chacha20_xor(&ctx, in, head, prefix);
    }
    qv_chacha20_xor(&ctx, in + prefix, out, n - prefix);
    return static_cast<long>(n - prefix);
}
