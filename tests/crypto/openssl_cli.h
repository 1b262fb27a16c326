#pragma once
// The openssl command line as an independent implementation of the cipher
// and key derivation, and small byte helpers of the tests.
#include <string>

namespace filecrypttest {

std::string hex(const std::string& bytes);
std::string readAll(const std::string& path);
void writeAll(const std::string& path, const std::string& data);
std::string randomBytes(size_t n, unsigned seed);

// Key and IV hex that `openssl enc -md md5 -S salt -pass pass:P -P` prints.
bool opensslKeyIv(const std::string& saltHex, const std::string& pass, std::string* keyHex,
                  std::string* ivHex);
// `openssl enc <cipher> [-nopad] [-d] -K key -iv iv` of `in`; false when it fails.
bool opensslCbc(const std::string& cipher, bool encrypt, bool pad, const std::string& keyHex,
                const std::string& ivHex, const std::string& in, std::string* out);

}  // namespace filecrypttest
