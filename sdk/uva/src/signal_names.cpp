#include "UVASignalNames.h"

const char* GetSignalIdNamePtr(SignalIds id) {
    // Ids below 577 are the message framework's own; the backend's follow.
    static const char* const kBackendNames[] = {
        "SIG_ID_TVPLAYER_NOSINGAL",           "SIG_ID_TVPLAYER_SINGALSUPPORT",
        "SIG_ID_TVPLAYER_SWITCH_PROG_FAILED", "SIG_ID_TVPLAYER_SWITCH_PROG_IN_PROGRESS",
        "SIG_ID_TVPLAYER_PROGINFO_UPDATE",    "SIG_ID_TVPLAYER_PROG_SCRAMBLED",
        "SIG_ID_TVPLAYER_PROG_RELEASE",       "SIG_ID_MAX",
    };
    int i = static_cast<int>(id) - 577;
    if (i < 0 || i >= static_cast<int>(sizeof kBackendNames / sizeof kBackendNames[0])) {
        return "SIG_ID_UNKNOWN";
    }
    return kBackendNames[i];
}
