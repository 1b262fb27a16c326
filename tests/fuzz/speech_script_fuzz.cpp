// The scripted speech backend's script file (VYR_SPEECH_SCRIPT): any bytes,
// each session of it taken in turn as recognizer sessions take them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SpeechScript.h"
#include "backend.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchDir("speech", false) + "/script.json";
    if (!writeScratch(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    ::setenv("VYR_SPEECH_SCRIPT", path.c_str(), 1);
    vyrspeech::scripted::reset();
    for (int i = 0; i < 4; ++i) {
        (void)vyrspeech::detail::takeSession();
    }
    return 0;
}
