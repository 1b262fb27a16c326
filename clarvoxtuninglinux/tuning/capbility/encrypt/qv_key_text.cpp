#include "qv_key_text.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "qv_platform.h"
#include "vyrhost/atomic_file.h"

namespace {
// Default value of the setting; files written by earlier devices use it.
const char kDefaultKeyText[] = "Orange kites drift above windy harbors at dusk, softly.";
static_assert(sizeof kDefaultKeyText - 1 == QV_KEY_TEXT_LENGTH, "key text length");
}  // namespace

bool qvGetCipherKey(uint8_t key[32], uint8_t nonce[8]) {
    std::string text = kDefaultKeyText;
    const char* file = getenv(QV_KEY_FILE_ENV);
    if (file != nullptr && *file != '\0') {
        if (!vyrhost::readFile(file, &text)) {
            QVLOGE("[%s]%s: failed to read the key text setting %s\n", file);
            return false;
        }
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (text.size() != QV_KEY_TEXT_LENGTH) {
            QVLOGE("[%s]%s: key text setting %s must hold %d characters\n", file, QV_KEY_TEXT_LENGTH);
            return false;
        }
    }
    memcpy(key, text.data(), 32);
    memcpy(nonce, text.data() + QV_KEY_TEXT_LENGTH - 8, 8);
    return true;
}
