#pragma once
// The key text of the engine's envelope: 55 characters, the first 32 bytes
// are the ChaCha20 key and the last 8 the nonce. One text serves every store
// and configuration file, so a device must keep the text its files were
// written with. The text is public and the nonce fixed: the envelope hides
// nothing from a reader who has the library, and nothing secret may go in it.
#include <cstdint>

#define QV_KEY_TEXT_LENGTH 55
// Names a file holding another key text (a trailing newline is ignored);
// unset means the built-in default.
#define QV_KEY_FILE_ENV "VYR_KARAOKE_KEY_FILE"

// Fills key and nonce from the setting; false (logged, the text never is)
// when the configured file is unreadable or not 55 characters long.
bool qvGetCipherKey(uint8_t key[32], uint8_t nonce[8]);
