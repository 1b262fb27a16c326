#pragma once
// The provisioned passphrase of the encrypted-file format.
#include <string>

namespace quorin {
namespace crypto {

// Fills `out` from VYR_FILECRYPT_PASSPHRASE or the root-only setting file;
// false when neither holds a non-empty value. The value is never logged.
bool loadPassphrase(std::string* out);

// Overwrites and clears a string that held secret bytes.
void wipe(std::string* s);

}  // namespace crypto
}  // namespace quorin
