// The one place where the engine asks the platform client for the sound output.
#include "qv_platform.h"

#include <atomic>

namespace {
std::atomic<QvSoundOutputQuery> gQuery{nullptr};

bool askPlatformClient(int* mode) {
    (void)mode;
    QVLOGW("[%s]%s: platform client not available\n");
    return false;
}
}  // namespace

void qvSetSoundOutputQuery(QvSoundOutputQuery query) {
    gQuery.store(query);
}

bool qv_platform_sound_output_mode(int* mode) {
    if (mode == nullptr) {
        return false;
    }
    QvSoundOutputQuery query = gQuery.load();
    return query != nullptr ? query(mode) : askPlatformClient(mode);
}
