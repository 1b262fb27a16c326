#include "aes.h"

#include <openssl/crypto.h>

#include "cbc_cipher.h"

namespace quorin {
namespace crypto {

bool CbcCipher::init(bool encrypt, const unsigned char* key, size_t keyLen, const unsigned char* iv,
                     size_t ivLen) {
    const EVP_CIPHER* cipher = nullptr;
    switch (keyLen) {
        case 16:
            cipher = EVP_aes_128_cbc();
            break;
        case 24:
            cipher = EVP_aes_192_cbc();
            break;
        case 32:
            cipher = EVP_aes_256_cbc();
            break;
        default:
            return false;
    }
    if (ivLen != sizeof m_iv) {
        return false;
    }
    m_ctx.reset(EVP_CIPHER_CTX_new());
    if (!m_ctx || EVP_CipherInit_ex(m_ctx.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) != 1) {
        m_ctx.reset();
        return false;
    }
    for (size_t i = 0; i < sizeof m_iv; ++i) {
        m_iv[i] = iv[i];
    }
    return true;
}

bool CbcCipher::run(const unsigned char* in, size_t size, unsigned char* out) {
    if (!m_ctx || size % kAesBlock != 0 || size > 0x7fffffff) {
        return false;
    }
    // Every run starts again from the file's IV, as the format wants.
    if (EVP_CipherInit_ex(m_ctx.get(), nullptr, nullptr, nullptr, m_iv, -1) != 1) {
        return false;
    }
    int outLen = 0;
    int finalLen = 0;
    if (size > 0 && EVP_CipherUpdate(m_ctx.get(), out, &outLen, in, static_cast<int>(size)) != 1) {
        return false;
    }
    if (EVP_CipherFinal_ex(m_ctx.get(), out + outLen, &finalLen) != 1) {
        return false;
    }
    return static_cast<size_t>(outLen + finalLen) == size;
}

int AES::getPKCS7PaddedLength(int length, int block) {
    return length + block - (length % block);
}

std::vector<unsigned char> AES::PKCS7Padding(const std::vector<unsigned char>& in, int block) {
    std::vector<unsigned char> out(in);
    int k = block - static_cast<int>(in.size() % static_cast<size_t>(block));
    out.insert(out.end(), static_cast<size_t>(k), static_cast<unsigned char>(k));
    return out;
}

int AES::PKCS7PadLength(const unsigned char* in, size_t size) {
    if (size == 0) {
        return -1;
    }
    unsigned v = in[size - 1];
    if (v < 1 || v > kAesBlock || v > size) {
        return -1;
    }
    for (size_t i = size - v; i < size; ++i) {
        if (in[i] != v) {
            return -1;
        }
    }
    return static_cast<int>(v);
}

std::vector<unsigned char> AES::PKCS7UnPadding(const std::vector<unsigned char>& in) {
    int v = PKCS7PadLength(in.data(), in.size());
    if (v < 0) {
        return {};
    }
    return std::vector<unsigned char>(in.begin(), in.end() - v);
}

bool AES::cbcEncrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                     const std::vector<unsigned char>& key, const std::vector<unsigned char>& iv) {
    CbcCipher cipher;
    if (!cipher.init(true, key.data(), key.size(), iv.data(), iv.size())) {
        return false;
    }
    std::vector<unsigned char> padded = PKCS7Padding(in, kAesBlock);
    out.resize(padded.size());
    bool ok = cipher.run(padded.data(), padded.size(), out.data());
    OPENSSL_cleanse(padded.data(), padded.size());
    return ok;
}

bool AES::cbcDecrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                     const std::vector<unsigned char>& key, const std::vector<unsigned char>& iv) {
    CbcCipher cipher;
    if (!cipher.init(false, key.data(), key.size(), iv.data(), iv.size())) {
        return false;
    }
    // A partial block would make the CBC call read past the input.
    if (in.empty() || in.size() % kAesBlock != 0) {
        return false;
    }
    out.resize(in.size());
    if (!cipher.run(in.data(), in.size(), out.data())) {
        return false;
    }
    int v = PKCS7PadLength(out.data(), out.size());
    if (v < 0) {
        return false;
    }
    out.resize(out.size() - static_cast<size_t>(v));
    return true;
}

}  // namespace crypto
}  // namespace quorin
