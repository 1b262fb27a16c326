// The karaoke engine's configuration texts (global configuration and the
// sound-effect list), plain or in their envelope, any bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "KaraokeConfig.h"
#include "config_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The parsers take a NUL-terminated text they may change: one copy each.
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    std::vector<char> again = text;
    KaraokeConfig config;
    std::memset(&config, 0, sizeof config);
    parseConfigFromJsonString(&config, text.data());
    SoundEffectConfig slots[QV_SOUND_EFFECT_SLOTS];
    std::memset(slots, 0, sizeof slots);
    parseEffectConfigFromJsonString(slots, again.data());
    return 0;
}
