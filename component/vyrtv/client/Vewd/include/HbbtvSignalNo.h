#pragma once
// Signal ids of the browser backend's queue. Ids 0 to 576 are the message
// framework's common ids; the backend's own follow.
#include "UVASignalNames.h"

enum SignalIds : int {
    SIG_ID_TVPLAYER_NOSINGAL = 577,
    SIG_ID_TVPLAYER_SINGALSUPPORT = 578,
    SIG_ID_TVPLAYER_SWITCH_PROG_FAILED = 579,
    SIG_ID_TVPLAYER_SWITCH_PROG_IN_PROGRESS = 580,
    SIG_ID_TVPLAYER_PROGINFO_UPDATE = 581,
    SIG_ID_TVPLAYER_PROG_SCRAMBLED = 582,
    SIG_ID_TVPLAYER_PROG_RELEASE = 583,
    SIG_ID_MAX = 584,
};
typedef SignalIds M_ESignalId;
