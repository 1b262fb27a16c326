#pragma once
// Files in the system's encrypted format: "quorin__", an 8-byte salt, then the
// plaintext in 4096-byte chunks, each AES-128-CBC from the same key and IV
// (derived from the passphrase setting and the salt); full chunks without
// padding, the last partial chunk PKCS#7-padded.
//
// The passphrase is a provisioned setting, never built in: the environment
// value VYR_FILECRYPT_PASSPHRASE, else the first line of the root-only file
// "/factory/filecrypt/passphrase" (under the root prefix; owned by root or
// this user, no group or other access). Without one every operation fails.
#include <string>

namespace quorin {
namespace crypto {

class CryptUtil {
public:
    // Writes the output whole (temporary file, fsync, rename). False, with no
    // output written, when the plaintext's last chunk would be 4080 to 4095
    // bytes long: the format cannot tell such a chunk from a full one.
    static bool fileEncrypt(const std::string& inPath, const std::string& outPath);
    // Writes the output whole; the same file as input and output is refused.
    static bool fileDecrypt(const std::string& inPath, const std::string& outPath);
    // `length`: the buffer's capacity on entry (at least the file's size less
    // 16), the plaintext length on success; unchanged on failure.
    static bool fileDecrypt(const std::string& inPath, unsigned char* buffer, int& length);
};

}  // namespace crypto
}  // namespace quorin
