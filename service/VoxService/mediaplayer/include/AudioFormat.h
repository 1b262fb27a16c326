#pragma once
// Raw audio as a stream carries it, from which an app source's caps are made.
#include <cstdint>

namespace quorin {
namespace utils {

struct AudioFormat {
    enum class Encoding : uint32_t { LPCM = 0, OPUS = 1 };
    enum class Endianness : uint32_t { LITTLE = 0, BIG = 1 };
    enum class Layout : uint32_t { NON_INTERLEAVED = 0, INTERLEAVED = 1 };

    Encoding encoding;
    Endianness endianness;
    uint32_t sampleRateHz;
    uint32_t sampleSizeInBits;
    uint32_t numChannels;
    bool dataSigned;
    Layout layout;
};

}  // namespace utils
}  // namespace quorin
