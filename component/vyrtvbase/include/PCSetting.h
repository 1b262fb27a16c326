#pragma once
// Analogue PC (VGA) input of the TV base service: auto adjustment,
// position, clock and phase.
#include "vyr_tv_instruct.h"

namespace android {

class PCSetting {
public:
    static PCSetting* instance();

#define TV_ROWS_FILE "rows/pcsetting_methods.def"
#include "TvProxyRows.h"

private:
    PCSetting() = default;
    PCSetting(const PCSetting&) = delete;
    PCSetting& operator=(const PCSetting&) = delete;
};

}  // namespace android
