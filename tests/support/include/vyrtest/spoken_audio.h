#pragma once
// Speech for the offline recognizer's tests: espeak-ng says a text, GStreamer
// resamples it to 16 kHz, 16-bit mono WAV; a small WAV reader gives the samples.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vyrtest/process.h"

namespace vyrtest {

// Writes `text` spoken to `wavPath` (PCM 16000 Hz, 16 bits, mono); false when a tool fails.
inline bool speakToWav16k(const std::string& text, const std::string& wavPath) {
    const std::string raw = wavPath + ".22k.wav";
    if (runToEnd({"espeak-ng", "-w", raw, text}) != 0) {
        return false;
    }
    return runToEnd({"gst-launch-1.0", "-q", "filesrc", "location=" + raw, "!", "wavparse", "!",
                     "audioconvert", "!", "audioresample", "!",
                     "audio/x-raw,rate=16000,channels=1,format=S16LE", "!", "wavenc", "!", "filesink",
                     "location=" + wavPath}) == 0;
}

// The samples of a 16-bit PCM WAV file's data chunk (empty when it has none).
inline std::vector<int16_t> readWavSamples(const std::string& wavPath) {
    std::ifstream in(wavPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            std::vector<int16_t> samples(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

}  // namespace vyrtest
