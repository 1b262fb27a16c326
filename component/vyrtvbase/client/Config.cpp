#include "Config.h"

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

#define TV_ROWS_FILE "rows/config_methods.def"
#define TV_ROWS_CLASS CConfig
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

namespace {
// The value behind one value command into *out; -1 (out untouched) for null
// or a failed value.
template <typename T>
S32 getValue(int cmd, T* out) {
    if (out == nullptr) {
        return -1;
    }
    int value = TVBaseClient::self().exeCmdGet(cmd);
    if (value == -1) {
        return -1;
    }
    *out = tvWordAs<T>(value);
    return 0;
}
}  // namespace

S32 CConfig::GetCECSwitchMode(bool* aMode) {
    return getValue(CMD_CONFIG_GET_CECSWITCHMODE, aMode);
}

S32 CConfig::GetCECTvAutoPowerOff(bool* aSwitch) {
    return getValue(CMD_CONFIG_GET_TVAUTO_POWEROFF, aSwitch);
}

S32 CConfig::GetARCEnable(bool* aEnable) {
    return getValue(CMD_CONFIG_GET_ARCENABLE, aEnable);
}

S32 CConfig::GetARCMode(VYR_MW_SND_ARC_MODE_E* aArcMode) {
    return getValue(CMD_CONFIG_GET_ARCMODE, aArcMode);
}

bool CConfig::GetCECDeviceAutoPowerOff(bool* aSwitch) {
    return getValue(CMD_CONFIG_GET_DEVICEAUTO_POWEROFF, aSwitch) != 0;
}

bool CConfig::GetCECTVAutoPowerOn(bool* aSwitch) {
    return getValue(CMD_CONFIG_GET_TVAUTO_POWERON, aSwitch) != 0;
}

}  // namespace android
