// Voice-remote audio reports as the hidraw reader hands their payloads to the
// ADPCM decoder: one decoder state across a stream of reports, either vendor's
// nibble order. Input: the vendor byte, then reports each led by a length byte.
#include <cstddef>
#include <cstdint>

#include "bleAudioService.h"

using quorin::service::ble_audio_device;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    ble_audio_device dev;
    dev.vendorType = (data[0] & 1) != 0 ? 1 : 2;
    size_t at = 1;
    while (at < size) {
        // The reader drops reports longer than the 40-byte payload.
        size_t n = data[at++] % (sizeof(dev.payload) + 1);
        n = n < size - at ? n : size - at;
        int16_t pcm[4 * sizeof(dev.payload)];
        int samples = quorin::service::bleAdpcmDecode(&dev, data + at, static_cast<int>(n), pcm);
        if (samples < 0 || static_cast<size_t>(samples) > sizeof(pcm) / sizeof(pcm[0])) {
            __builtin_trap();
        }
        at += n;
    }
    return 0;
}
