#include "crypto.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "aes.h"
#include "cbc_cipher.h"
#include "chunk_file.h"
#include "passphrase.h"
#include "vyrhost/console_log.h"

#define CRYPT_ERR(...) \
    ::vyrhost::consoleLog(stderr, "FileCrypt", "Error", nullptr, __func__, __LINE__, __VA_ARGS__)

namespace quorin {
namespace crypto {

namespace {

constexpr char kMagic[8] = {'q', 'u', 'o', 'r', 'i', 'n', '_', '_'};
constexpr size_t kSaltLen = 8;
constexpr size_t kHeaderLen = sizeof kMagic + kSaltLen;
constexpr size_t kChunk = 4096;
// Chunks are read and written in batches through fixed buffers: memory does
// not grow with the file.
constexpr size_t kBatchChunks = 64;
// A padded last chunk must stay shorter than a full one, or a reader takes it
// for one: tails of 4080 bytes and more cannot be stored.
constexpr size_t kMaxTail = kChunk - kAesBlock - 1;

struct AesKeys {
    unsigned char key[16];
    unsigned char iv[16];
    ~AesKeys() { OPENSSL_cleanse(this, sizeof *this); }
};

// Key = MD5(P || salt), IV = MD5(key || P || salt): the classic one-round
// password-to-key derivation.
bool genAesKeys(const unsigned char* salt, AesKeys* keys) {
    std::string pass;
    if (!loadPassphrase(&pass)) {
        CRYPT_ERR("no passphrase provisioned\n");
        return false;
    }
    int n = EVP_BytesToKey(EVP_aes_128_cbc(), EVP_md5(), salt,
                           reinterpret_cast<const unsigned char*>(pass.data()), static_cast<int>(pass.size()),
                           1, keys->key, keys->iv);
    wipe(&pass);
    return n == static_cast<int>(sizeof keys->key);
}

class Buffers {
public:
    Buffers() : in(kBatchChunks * kChunk), out(kBatchChunks * kChunk) {}
    ~Buffers() {
        OPENSSL_cleanse(in.data(), in.size());
        OPENSSL_cleanse(out.data(), out.size());
    }
    std::vector<unsigned char> in;
    std::vector<unsigned char> out;
};

// `outPath` may be null (decryption into memory).
bool openInput(const std::string& inPath, const std::string* outPath, InputFile* in) {
    if (!in->open(inPath)) {
        CRYPT_ERR("cannot open %s\n", inPath.c_str());
        return false;
    }
    // The output replaces its target: the input would be lost.
    if (outPath != nullptr && in->isSameFile(*outPath)) {
        CRYPT_ERR("input and output are the same file\n");
        return false;
    }
    return true;
}

// The body of an encrypted file: n full chunks, then a padded tail of r bytes.
struct Body {
    off_t full = 0;
    size_t tail = 0;
};

bool readBody(InputFile& in, const std::string& inPath, AesKeys* keys, Body* body) {
    if (in.size() < static_cast<off_t>(kHeaderLen)) {
        CRYPT_ERR("%s is too short\n", inPath.c_str());
        return false;
    }
    off_t bodyLen = in.size() - static_cast<off_t>(kHeaderLen);
    body->full = bodyLen / static_cast<off_t>(kChunk);
    body->tail = static_cast<size_t>(bodyLen % static_cast<off_t>(kChunk));
    if (body->tail % kAesBlock != 0) {
        CRYPT_ERR("%s: last chunk is not whole blocks\n", inPath.c_str());
        return false;
    }
    unsigned char salt[kSaltLen];
    if (!in.readAt(sizeof kMagic, salt, sizeof salt)) {
        CRYPT_ERR("cannot read %s\n", inPath.c_str());
        return false;
    }
    return genAesKeys(salt, keys);
}

// Runs the cipher over `full` whole chunks from `offset` of the input, handing
// each batch of results to `sink`. A full chunk is stored without a padding
// block: plain CBC of the chunk, both ways.
template <typename Sink>
bool runFullChunks(InputFile& in, const std::string& inPath, off_t offset, off_t full, CbcCipher& cipher,
                   Buffers& buf, Sink sink) {
    for (off_t i = 0; i < full;) {
        size_t count = static_cast<size_t>(std::min<off_t>(full - i, kBatchChunks));
        if (!in.readAt(offset, buf.in.data(), count * kChunk)) {
            CRYPT_ERR("cannot read %s\n", inPath.c_str());
            return false;
        }
        for (size_t c = 0; c < count; ++c) {
            if (!cipher.run(buf.in.data() + c * kChunk, kChunk, buf.out.data() + c * kChunk)) {
                return false;
            }
        }
        if (!sink(buf.out.data(), count * kChunk)) {
            return false;
        }
        i += static_cast<off_t>(count);
        offset += static_cast<off_t>(count * kChunk);
    }
    return true;
}

// A sink that appends to the output.
auto writerTo(AtomicOutput& out, const std::string& outPath) {
    return [&out, &outPath](const unsigned char* data, size_t size) {
        if (!out.write(data, size)) {
            CRYPT_ERR("cannot write %s\n", outPath.c_str());
            return false;
        }
        return true;
    };
}

// Decrypts the body, handing each piece of plaintext to `sink` in order.
template <typename Sink>
bool decryptBody(InputFile& in, const std::string& inPath, const AesKeys& keys, const Body& body, Sink sink) {
    CbcCipher cipher;
    if (!cipher.init(false, keys.key, sizeof keys.key, keys.iv, sizeof keys.iv)) {
        return false;
    }
    Buffers buf;
    if (!runFullChunks(in, inPath, kHeaderLen, body.full, cipher, buf, sink)) {
        return false;
    }
    const off_t offset = kHeaderLen + body.full * static_cast<off_t>(kChunk);
    if (body.tail == 0) {
        return true;
    }
    if (!in.readAt(offset, buf.in.data(), body.tail)) {
        CRYPT_ERR("cannot read %s\n", inPath.c_str());
        return false;
    }
    if (!cipher.run(buf.in.data(), body.tail, buf.out.data())) {
        return false;
    }
    int pad = AES::PKCS7PadLength(buf.out.data(), body.tail);
    if (pad < 0) {
        CRYPT_ERR("%s: bad padding in the last chunk\n", inPath.c_str());
        return false;
    }
    return sink(buf.out.data(), body.tail - static_cast<size_t>(pad));
}

}  // namespace

bool CryptUtil::fileEncrypt(const std::string& inPath, const std::string& outPath) {
    InputFile in;
    if (!openInput(inPath, &outPath, &in)) {
        return false;
    }
    const off_t full = in.size() / static_cast<off_t>(kChunk);
    const size_t tail = static_cast<size_t>(in.size() % static_cast<off_t>(kChunk));
    if (tail > kMaxTail) {
        CRYPT_ERR("%s: a last chunk of %zu bytes cannot be stored\n", inPath.c_str(), tail);
        return false;
    }
    unsigned char header[kHeaderLen];
    std::memcpy(header, kMagic, sizeof kMagic);
    if (RAND_bytes(header + sizeof kMagic, kSaltLen) != 1) {
        CRYPT_ERR("no random salt\n");
        return false;
    }
    AesKeys keys;
    if (!genAesKeys(header + sizeof kMagic, &keys)) {
        return false;
    }
    CbcCipher cipher;
    if (!cipher.init(true, keys.key, sizeof keys.key, keys.iv, sizeof keys.iv)) {
        return false;
    }
    AtomicOutput out;
    if (!out.open(outPath) || !out.write(header, sizeof header)) {
        CRYPT_ERR("cannot write %s\n", outPath.c_str());
        return false;
    }
    auto sink = writerTo(out, outPath);
    Buffers buf;
    if (!runFullChunks(in, inPath, 0, full, cipher, buf, sink)) {
        return false;
    }
    const off_t offset = full * static_cast<off_t>(kChunk);
    if (tail > 0) {
        if (!in.readAt(offset, buf.in.data(), tail)) {
            CRYPT_ERR("cannot read %s\n", inPath.c_str());
            return false;
        }
        size_t padded = static_cast<size_t>(AES::getPKCS7PaddedLength(static_cast<int>(tail), kAesBlock));
        std::memset(buf.in.data() + tail, static_cast<int>(padded - tail), padded - tail);
        if (!cipher.run(buf.in.data(), padded, buf.out.data()) || !out.write(buf.out.data(), padded)) {
            CRYPT_ERR("cannot write %s\n", outPath.c_str());
            return false;
        }
    }
    if (!out.commit()) {
        CRYPT_ERR("cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}

bool CryptUtil::fileDecrypt(const std::string& inPath, const std::string& outPath) {
    InputFile in;
    if (!openInput(inPath, &outPath, &in)) {
        return false;
    }
    AesKeys keys;
    Body body;
    if (!readBody(in, inPath, &keys, &body)) {
        return false;
    }
    AtomicOutput out;
    if (!out.open(outPath)) {
        CRYPT_ERR("cannot write %s\n", outPath.c_str());
        return false;
    }
    auto sink = writerTo(out, outPath);
    if (!decryptBody(in, inPath, keys, body, sink)) {
        return false;
    }
    if (!out.commit()) {
        CRYPT_ERR("cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}

bool CryptUtil::fileDecrypt(const std::string& inPath, unsigned char* buffer, int& length) {
    InputFile in;
    if (!openInput(inPath, nullptr, &in)) {
        return false;
    }
    AesKeys keys;
    Body body;
    if (!readBody(in, inPath, &keys, &body)) {
        return false;
    }
    const off_t bodyLen = in.size() - static_cast<off_t>(kHeaderLen);
    if (length < 0 || bodyLen > static_cast<off_t>(length) || (bodyLen > 0 && buffer == nullptr)) {
        CRYPT_ERR("%s: %lld bytes do not fit into %d\n", inPath.c_str(), static_cast<long long>(bodyLen),
                  length);
        return false;
    }
    size_t used = 0;
    auto sink = [&](const unsigned char* data, size_t size) {
        if (size > 0) {
            std::memcpy(buffer + used, data, size);
            used += size;
        }
        return true;
    };
    if (!decryptBody(in, inPath, keys, body, sink)) {
        return false;
    }
    length = static_cast<int>(used);
    return true;
}

}  // namespace crypto
}  // namespace quorin
