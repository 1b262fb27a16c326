// The one place where the engine asks the platform client for the sound output.
#include "qv_platform.h"

#include "QuorinClient.h"

bool qv_platform_sound_output_mode(int* mode) {
    if (mode == nullptr) {
        return false;
    }
    pemora::ipc::SndOutputMode out = pemora::ipc::SPEAKER;
    if (!pemora::ipc::QuorinClient::getInstance().getSoundOutputMode(out)) {
        return false;
    }
    *mode = static_cast<int>(out);
    return true;
}
