#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base64.h"
#include "chacha20.h"
#include "qv_crypt.h"
#include "qv_key_text.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/program_runner.h"
#include "vyrtest/temp_root.h"

namespace {

const char kDefaultText[] = "Orange kites drift above windy harbors at dusk, softly.";

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string takeString(char* p) {
    std::string s = p != nullptr ? p : "<null>";
    free(p);
    return s;
}

// Base64 of `plain` enciphered by the openssl tool with the same key and
// nonce: its 16-byte IV is a 32-bit counter and a 96-bit nonce, which with
// 8 zero bytes first is the 64-bit-counter, 64-bit-nonce form.
std::string opensslCipher(const std::string& keyText, const std::string& plain) {
    vyrtest::TempDir dir;
    std::string in = dir.dir() + "/plain";
    std::string out = dir.dir() + "/cipher";
    if (vyrhost::writeFileAtomic(in, plain) != 0) {
        return "<write failed>";
    }
    std::string iv = "0000000000000000" + hex(keyText.substr(47, 8));
    int rc = vyrhost::runProgram({"openssl", "enc", "-chacha20", "-K", hex(keyText.substr(0, 32)), "-iv", iv,
                                  "-a", "-A", "-in", in, "-out", out});
    std::string text;
    if (rc != 0 || !vyrhost::readFile(out, &text)) {
        return "<openssl failed>";
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string text300() {
    std::string s;
    for (int i = 0; s.size() < 300; ++i) {
        s += "{\"micVolume\": " + std::to_string(i) + ", \"effectType\": 1}\n";
    }
    s.resize(300);
    return s;
}

}  // namespace

TEST(QvCipher, MatchesOpensslWithTheDefaultKey) {
    EXPECT_EQ(takeString(encryt_json_config("abc")), "8eBh");
    EXPECT_EQ(opensslCipher(kDefaultText, "abc"), "8eBh");
    std::string text = text300();
    std::string mine = takeString(encryt_json_config(text.c_str()));
    EXPECT_EQ(mine.size(), 400u);
    EXPECT_EQ(mine, opensslCipher(kDefaultText, text));
    EXPECT_EQ(takeString(decryt_json_config(mine.c_str())), text);
    EXPECT_EQ(takeString(decryt_json_config("8eBh")), "abc");
    EXPECT_EQ(takeString(encryt_json_config("")), "");
}

TEST(QvCipher, ZeroKeyBlockAndRunningStream) {
    uint8_t key[32] = {0};
    uint8_t nonce[8] = {0};
    QvChacha20Ctx ctx;
    qv_chacha20_init(&ctx, key, nonce);
    uint8_t zeros[64] = {0};
    uint8_t block[64];
    qv_chacha20_xor(&ctx, zeros, block, sizeof block);
    const uint8_t expected[16] = {0x76, 0xb8, 0xe0, 0xad, 0xa0, 0xf1, 0x3d, 0x90,
                                  0x40, 0x5d, 0x6a, 0xe5, 0x53, 0x86, 0xbd, 0x28};
    EXPECT_EQ(memcmp(block, expected, sizeof expected), 0);
    // Pieces of 1, 63 and 70 bytes continue one stream across blocks.
    std::vector<uint8_t> in(134, 0x5a), whole(134), pieces(134);
    qv_chacha20_init(&ctx, key, nonce);
    qv_chacha20_xor(&ctx, in.data(), whole.data(), in.size());
    qv_chacha20_init(&ctx, key, nonce);
    qv_chacha20_xor(&ctx, in.data(), pieces.data(), 1);
    qv_chacha20_xor(&ctx, in.data() + 1, pieces.data() + 1, 63);
    qv_chacha20_xor(&ctx, in.data() + 64, pieces.data() + 64, 70);
    EXPECT_EQ(whole, pieces);
}

TEST(QvCipher, Base64Rules) {
    char out[16];
    const uint8_t bytes[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(qv_base64_encode(bytes, 1, out), 4u);
    EXPECT_STREQ(out, "YQ==");
    EXPECT_EQ(qv_base64_encode(bytes, 2, out), 4u);
    EXPECT_STREQ(out, "YWI=");
    uint8_t decoded[16];
    EXPECT_EQ(qv_base64_decode("YWI=", 4, decoded), 2u);
    EXPECT_EQ(memcmp(decoded, "ab", 2), 0);
    EXPECT_EQ(qv_base64_decode("YWJj", 4, decoded), 3u);
    EXPECT_EQ(qv_base64_decode("YWJ", 3, decoded), 0u);       // not a multiple of 4
    EXPECT_EQ(qv_base64_decode("YW*j", 4, decoded), 0u);      // outside the alphabet
    EXPECT_EQ(qv_base64_decode("YQ==YWJj", 8, decoded), 1u);  // stops at "="
    EXPECT_EQ(takeString(decryt_json_config("8eB")), "");
}

TEST(QvCipher, BufferFormsWithAndWithoutTimePrefix) {
    const uint8_t data[] = "buffer data";
    uint8_t cipher[64];
    uint8_t plain[64];
    long n = qv_encrypt_buffer(data, sizeof data, cipher, sizeof cipher, 1);
    ASSERT_EQ(n, static_cast<long>(sizeof data + 8));
    EXPECT_EQ(qv_decrypt_buffer(cipher, n, plain, sizeof plain, 1), static_cast<long>(sizeof data));
    EXPECT_EQ(memcmp(plain, data, sizeof data), 0);
    // Without the prefix it is the same stream as the text form.
    ASSERT_EQ(qv_encrypt_buffer(reinterpret_cast<const uint8_t*>("abc"), 3, cipher, sizeof cipher, 0), 3);
    char b64[8];
    qv_base64_encode(cipher, 3, b64);
    EXPECT_STREQ(b64, "8eBh");
    EXPECT_EQ(qv_encrypt_buffer(data, sizeof data, cipher, 4, 1), -1);
    EXPECT_EQ(qv_decrypt_buffer(cipher, 7, plain, sizeof plain, 1), -1);
}

TEST(QvCipher, KeyTextSetting) {
    vyrtest::TempDir dir;
    std::string other = "Another text of exactly fifty-five characters, for us!!";
    ASSERT_EQ(other.size(), 55u);
    std::string keyFile = dir.dir() + "/key";
    ASSERT_EQ(vyrhost::writeFileAtomic(keyFile, other + "\n", 0600), 0);
    ::setenv(QV_KEY_FILE_ENV, keyFile.c_str(), 1);
    std::string text = text300();
    std::string mine = takeString(encryt_json_config(text.c_str()));
    EXPECT_EQ(mine, opensslCipher(other, text));
    EXPECT_EQ(takeString(decryt_json_config(mine.c_str())), text);

    ASSERT_EQ(vyrhost::writeFileAtomic(keyFile, "too short", 0600), 0);
    EXPECT_EQ(encryt_json_config("abc"), nullptr);
    EXPECT_EQ(decryt_json_config("8eBh"), nullptr);
    ::setenv(QV_KEY_FILE_ENV, (dir.dir() + "/missing").c_str(), 1);
    EXPECT_EQ(encryt_json_config("abc"), nullptr);
    ::unsetenv(QV_KEY_FILE_ENV);
    EXPECT_EQ(takeString(encryt_json_config("abc")), "8eBh");
}
