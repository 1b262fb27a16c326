#include "vyrsoc/tvin.h"

extern "C" int AML_HAL_Tvin_SetVideoPath(int mode, int index) {
    vyrsoc::sim::record("AML_HAL_Tvin_SetVideoPath", vyrsoc::sim::args(mode, index));
    return vyrsoc::sim::resultOr("AML_HAL_Tvin_SetVideoPath", 0);
}
