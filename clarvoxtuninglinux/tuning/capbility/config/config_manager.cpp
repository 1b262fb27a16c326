#include "ConfigManager.h"

#include <cstring>

#include "config_loaders.h"
#include "qv_platform.h"
#include "volume_curve.h"

namespace {

ConfigManager gConfigManager;

const char kPlatformName[] = "quorin";
const char kSolutionVersion[] = "v1.4";
const char kSolutionDate[] = "2024/01/03";

HotParams* getHotParams() {
    return gConfigManager.mHotParams.init ? &gConfigManager.mHotParams : nullptr;
}

int getEffectType() {
    return gConfigManager.mHotParams.init ? gConfigManager.mHotParams.effectType : 0;
}

KaraokeConfig* getGlobalKaraokeConfig() {
    if (!gConfigManager.mKaraokeConfig.init) {
        QVLOGE("[%s]%s: global effect not intiliazed\n");
        return nullptr;
    }
    return &gConfigManager.mKaraokeConfig;
}

SoundEffectConfig* getSoundEffectConfig(char* name) {
    if (name == nullptr || name[0] == '\0') {
        QVLOGE("[%s]%s: invalid params\n");
        return nullptr;
    }
    for (SoundEffectConfig& effect : gConfigManager.mSoundEffects) {
        if (effect.init && strncmp(effect.name, name, QV_SOUND_EFFECT_NAME_SIZE) == 0) {
            return &effect;
        }
    }
    QVLOGE("[%s]%s: no such sound effect %s\n", name);
    return nullptr;
}

int printSolutionVersionInfo() {
    QVLOGD("[%s]%s: version %s %s %s\n", kPlatformName, kSolutionVersion, kSolutionDate);
    return 0;
}

int calculateMicVolume() {
    const HotParams& hot = gConfigManager.mHotParams;
    if (!hot.init) {
        return 100;
    }
    const KaraokeConfig& cfg = gConfigManager.mKaraokeConfig;
    const AefParamSystemVolume& curve = cfg.aefParamVolumeCurve;
    int sys = getSysVol(hot.sysVolume, hot.sysMaxVolume, 100);
    int v = getMicVolCurveCalc(hot.micVolume, curve.micVolcurveX, curve.micVolcurveY, curve.size, 100);
    QVLOGD("[%s]%s: mic vol curve calc %d, micVolume:%d\n", v, hot.micVolume);
    if (cfg.micLevelFollowSysVol == 1) {
        v = getMicFollowSysVol(v, sys, 100);
        QVLOGD("[%s]%s: mic vol follow sys %d\n", v);
    }
    if (cfg.sysVolCurveSwitch == 1) {
        v = getSysVolCurveAdjusted(v, curve.sysVolcurveX, curve.sysVolcurveY, curve.size, sys, 100);
        QVLOGD("[%s]%s: mic vol sys vol curv %d\n", v);
    }
    // v is at most QV_MAX_GAIN_INPUT, so this cannot overflow; 100 % on a flat curve gives 256.
    return v * 256 / 100;
}

}  // namespace

ConfigManager* getConfigManager() {
    static bool filled = [] {
        memset(&gConfigManager, 0, sizeof gConfigManager);
        gConfigManager.tryLoadBasicConfig = tryLoadBasicConfig;
        gConfigManager.tryLoadGlobalConfigFromAssets = tryLoadGlobalConfigFromAssets;
        gConfigManager.tryLoadEffectConfigFromAssets = tryLoadEffectConfigFromAssets;
        gConfigManager.tryLoadGlobalConfigFromSDCard = tryLoadGlobalConfigFromSDCard;
        gConfigManager.tryLoadEffectConfigFromSDCard = tryLoadEffectConfigFromSDCard;
        gConfigManager.tryParseConfigFromString = tryParseConfigFromString;
        gConfigManager.getEffectType = getEffectType;
        gConfigManager.getHotParams = getHotParams;
        gConfigManager.calculateMicVolume = calculateMicVolume;
        gConfigManager.getGlobalKaraokeConfig = getGlobalKaraokeConfig;
        gConfigManager.getSoundEffectConfig = getSoundEffectConfig;
        gConfigManager.printSolutionVersionInfo = printSolutionVersionInfo;
        gConfigManager.mFactoryInited = 1;
        return true;
    }();
    (void)filled;
    return &gConfigManager;
}
