// AES block operations and PKCS#7 padding.
#include <gtest/gtest.h>

#include "aes.h"
#include "openssl_cli.h"

using quorin::crypto::AES;
using namespace filecrypttest;

namespace {

std::vector<unsigned char> bytes(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}
std::string str(const std::vector<unsigned char>& v) {
    return std::string(v.begin(), v.end());
}

TEST(Aes, PaddingAlwaysAddsOneToBlockBytes) {
    EXPECT_EQ(AES::getPKCS7PaddedLength(0, 16), 16);
    EXPECT_EQ(AES::getPKCS7PaddedLength(15, 16), 16);
    EXPECT_EQ(AES::getPKCS7PaddedLength(16, 16), 32);
    EXPECT_EQ(str(AES::PKCS7Padding(bytes("abc"), 8)), "abc\x05\x05\x05\x05\x05");
    EXPECT_EQ(str(AES::PKCS7Padding(bytes(""), 4)), "\x04\x04\x04\x04");
    EXPECT_EQ(str(AES::PKCS7UnPadding(bytes("abc\x05\x05\x05\x05\x05"))), "abc");
    EXPECT_EQ(AES::PKCS7PadLength(reinterpret_cast<const unsigned char*>("ab\x02\x02"), 4), 2);
    // Bad padding: value 0, more than a block, longer than the data, unequal pad bytes.
    for (const std::string& bad : {std::string("ab\x00", 3), std::string(17, '\x11'), std::string("\x03\x03"),
                                   std::string("a\x01\x02\x02\x03")}) {
        EXPECT_EQ(AES::PKCS7PadLength(reinterpret_cast<const unsigned char*>(bad.data()), bad.size()), -1);
        EXPECT_TRUE(AES::PKCS7UnPadding(bytes(bad)).empty());
    }
}

TEST(Aes, CbcPicksTheKeySizeAndMatchesOpenssl) {
    const std::string iv = randomBytes(16, 2);
    const std::string plain = randomBytes(100, 3);
    const struct {
        size_t keyLen;
        const char* cipher;
    } cases[] = {{16, "-aes-128-cbc"}, {24, "-aes-192-cbc"}, {32, "-aes-256-cbc"}};
    for (const auto& c : cases) {
        std::string key = randomBytes(c.keyLen, unsigned(c.keyLen));
        std::vector<unsigned char> ivCopy = bytes(iv);
        std::vector<unsigned char> enc, dec;
        ASSERT_TRUE(AES::cbcEncrypt(bytes(plain), enc, bytes(key), ivCopy)) << c.cipher;
        EXPECT_EQ(str(ivCopy), iv);
        std::string expect;
        ASSERT_TRUE(opensslCbc(c.cipher, true, true, hex(key), hex(iv), plain, &expect));
        EXPECT_EQ(hex(str(enc)), hex(expect)) << c.cipher;
        ASSERT_TRUE(AES::cbcDecrypt(enc, dec, bytes(key), bytes(iv))) << c.cipher;
        EXPECT_EQ(str(dec), plain);
    }
}

TEST(Aes, RejectsBadKeysIvsAndInput) {
    std::vector<unsigned char> out;
    std::vector<unsigned char> in(32, 1);
    for (size_t keyLen : {0, 8, 15, 17, 33}) {
        EXPECT_FALSE(
            AES::cbcEncrypt(in, out, std::vector<unsigned char>(keyLen, 7), std::vector<unsigned char>(16)));
        EXPECT_FALSE(
            AES::cbcDecrypt(in, out, std::vector<unsigned char>(keyLen, 7), std::vector<unsigned char>(16)));
    }
    std::vector<unsigned char> key(16, 7);
    EXPECT_FALSE(AES::cbcEncrypt(in, out, key, std::vector<unsigned char>(8)));
    EXPECT_FALSE(
        AES::cbcDecrypt(std::vector<unsigned char>(20, 1), out, key, std::vector<unsigned char>(16)));
    EXPECT_FALSE(AES::cbcDecrypt(std::vector<unsigned char>(), out, key, std::vector<unsigned char>(16)));
    // A whole block whose plaintext does not end in valid padding.
    std::vector<unsigned char> noPad(16, 0);
    std::vector<unsigned char> enc;
    ASSERT_TRUE(AES::cbcEncrypt(noPad, enc, key, std::vector<unsigned char>(16)));
    enc.resize(16);  // drop the pad block: the last byte is now 0
    EXPECT_FALSE(AES::cbcDecrypt(enc, out, key, std::vector<unsigned char>(16)));
}

}  // namespace
