#pragma once
// Thin AES-CBC block operations with PKCS#7 padding.
#include <cstddef>
#include <vector>

namespace quorin {
namespace crypto {

class AES {
public:
    // length + block - (length mod block): always 1 to block bytes more.
    static int getPKCS7PaddedLength(int length, int block);
    // A copy of `in` followed by k bytes of value k, k = block - (in.size() mod block).
    static std::vector<unsigned char> PKCS7Padding(const std::vector<unsigned char>& in, int block);
    // A copy of `in` without its padding; empty when the padding is not valid
    // (see PKCS7PadLength).
    static std::vector<unsigned char> PKCS7UnPadding(const std::vector<unsigned char>& in);
    // Number of pad bytes v at the end of `in` (1..16, every one of value v), or
    // -1 when `in` does not end in valid PKCS#7 padding.
    static int PKCS7PadLength(const unsigned char* in, size_t size);

    // AES-128, -192 or -256 by key length (16, 24, 32 bytes), 16-byte IV; the
    // caller's IV is not changed. False for any other key or IV length.
    static bool cbcEncrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                           const std::vector<unsigned char>& key, const std::vector<unsigned char>& iv);
    // False as above, when `in` is not a whole number of blocks, or when the
    // decrypted data does not end in valid padding (`out` is then undefined).
    static bool cbcDecrypt(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                           const std::vector<unsigned char>& key, const std::vector<unsigned char>& iv);
};

}  // namespace crypto
}  // namespace quorin
