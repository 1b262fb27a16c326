#pragma once
// One AES-CBC context with a fixed key and IV, restarted from the IV for each
// run, so the key schedule is set up once per file.
#include <cstddef>
#include <memory>

#include <openssl/evp.h>

namespace quorin {
namespace crypto {

class CbcCipher {
public:
    // Key of 16, 24 or 32 bytes, IV of 16; false for other lengths or when
    // OpenSSL refuses.
    bool init(bool encrypt, const unsigned char* key, size_t keyLen, const unsigned char* iv, size_t ivLen);
    // CBC without padding from the IV; `size` must be a multiple of 16.
    bool run(const unsigned char* in, size_t size, unsigned char* out);

private:
    struct CtxFree {
        void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> m_ctx;
    unsigned char m_iv[16] = {};
};

constexpr size_t kAesBlock = 16;

}  // namespace crypto
}  // namespace quorin
