#pragma once
// The stored CEC and ARC switches of the TV base service.
#include "vyr_mw_common.h"
#include "vyr_tv_instruct.h"
#include "vyr_type.h"

namespace android {

class CConfig {
public:
#define TV_ROWS_FILE "rows/config_methods.def"
#include "TvProxyRows.h"

    // 0 with the switch stored; -1 for null or a failed request.
    S32 GetCECSwitchMode(bool* aMode);
    S32 GetCECTvAutoPowerOff(bool* aSwitch);
    S32 GetARCEnable(bool* aEnable);
    // The mode untouched when the request fails.
    S32 GetARCMode(VYR_MW_SND_ARC_MODE_E* aArcMode);
    // As callers know them: false on success, true for null or a failed
    // request.
    bool GetCECDeviceAutoPowerOff(bool* aSwitch);
    bool GetCECTVAutoPowerOn(bool* aSwitch);
};

}  // namespace android
