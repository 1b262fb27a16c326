// The picture-quality controller object: the factory hook, the clamped
// setters, colour temperature, backlight, histogram and the fixed answers.
#include "VyrHalPQCtrl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <log/log.h>

#include "amlapi_panel.h"
#include "amlapi_pq.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@pqctrl"

VyrHalPQCtrl* VyrHalPQCtrl::mPQCtrl = nullptr;
VyrMutex VyrHalPQCtrl::mLockInstance;

namespace {

constexpr U32 kPictureMax = 255;

S32 checked(const char* func, int line, int ret) {
    if (ret < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", func, line);
        return -1;
    }
    return 0;
}

// A picture value of 0..255: the request logged, a higher one cut to 255.
S32 clampedSet(const char* func, const char* name, U32 value, int (*set)(int)) {
    ALOGD("%s, %s = %d", func, name, value);
    if (value > kPictureMax) {
        ALOGE("[func: %s][line: %d], %s = %d is higher than max val and change to %d!!!", func, __LINE__,
              name, value, kPictureMax);
        value = kPictureMax;
    }
    return checked(func, __LINE__, set(static_cast<int>(value)));
}

// One colour temperature value, clamped in place with its message.
void clampField(const char* func, const char* name, S32* value, S32 min, S32 max) {
    if (*value > max) {
        ALOGE("[func: %s][line: %d], %s = %d is higher than max val and change to %d!!!", func, __LINE__,
              name, *value, max);
        *value = max;
    } else if (*value < min) {
        ALOGE("[func: %s][line: %d], %s = %d is lowwer than min val and change to %d!!!", func, __LINE__,
              name, *value, min);
        *value = min;
    }
}

S32 clampColor(const char* func, const char* name, S32 value) {
    if (value > 255) {
        ALOGE("[func: %s][line: %d], %s = %d is higher than max val and change to 255!!!", func, __LINE__,
              name, value);
        return 255;
    }
    if (value < 0) {
        ALOGE("[func: %s][line: %d], %s = %d is lowwer than min val and change to 0!!!", func, __LINE__, name,
              value);
        return 0;
    }
    return value;
}

}  // namespace

VyrHalPQCtrl::VyrHalPQCtrl() = default;
VyrHalPQCtrl::~VyrHalPQCtrl() = default;

VyrHalPQCtrl* VyrHalPQCtrl::instance() {
    Autolock lock(mLockInstance);
    if (mPQCtrl == nullptr) {
        mPQCtrl = new VyrHalPQCtrl();
    }
    return mPQCtrl;
}

VyrCommonPQCtrlInterface* vyrhalSocPQCtrl() {
    return VyrHalPQCtrl::instance();
}

S32 VyrHalPQCtrl::deInit() {
    ALOGD("%s", "deInit");
    // No re-apply thread may outlive the picture library.
    PQJoinColorRefresh();
    return PQUninit() < 0 ? -1 : 0;
}

S32 VyrHalPQCtrl::setBrightness(U32 brightness) {
    return clampedSet(__func__, "brightness", brightness, PQSetBrightness);
}
S32 VyrHalPQCtrl::setContrast(U32 contrast) {
    return clampedSet(__func__, "contrast", contrast, PQSetContrast);
}
S32 VyrHalPQCtrl::setSaturation(U32 saturation) {
    return clampedSet(__func__, "saturation", saturation, PQSetSaturation);
}
S32 VyrHalPQCtrl::setHue(U32 value, S32 (*)(U32, VYR_MW_NLA_E, U32*)) {
    return clampedSet(__func__, "hue", value, PQSetHue);
}
S32 VyrHalPQCtrl::setSharpness(U32 sharpness) {
    return clampedSet(__func__, "sharpness", sharpness, PQSetSharpness);
}

S32 VyrHalPQCtrl::setNR(VYR_MW_LEVEL_E level) {
    ALOGD("%s, nrLevel = %d", __func__, level);
    return PQSetNR(level) < 0 ? -1 : 0;
}
S32 VyrHalPQCtrl::setDeBlocking(VYR_MW_LEVEL_E level) {
    ALOGD("%s, dblevel = %d", __func__, level);
    return PQSetDeblockMode(level) < 0 ? -1 : 0;
}
S32 VyrHalPQCtrl::setDeRinging(VYR_MW_LEVEL_E level) {
    ALOGD("%s, drlevel = %d", __func__, level);
    return PQSetDeRinging(level) < 0 ? -1 : 0;
}
S32 VyrHalPQCtrl::setDeShooting(VYR_MW_LEVEL_E) {
    return 0;
}

S32 VyrHalPQCtrl::setColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) {
    VYRHAL_CHECK_PTR(colorTemp);
    clampField(__func__, "redGain", &colorTemp->redGain, 0, 2047);
    clampField(__func__, "greenGain", &colorTemp->greenGain, 0, 2047);
    clampField(__func__, "blueGain", &colorTemp->blueGain, 0, 2047);
    clampField(__func__, "redOffset", &colorTemp->redOffset, -1024, 1023);
    clampField(__func__, "greenOffset", &colorTemp->greenOffset, -1024, 1023);
    clampField(__func__, "blueOffset", &colorTemp->blueOffset, -1024, 1023);
    ALOGD("%s, redGain=%d, greenGain=%d, blueGain=%d, redOffset=%d, greenOffset=%d, blueOffset=%d", __func__,
          colorTemp->redGain, colorTemp->greenGain, colorTemp->blueGain, colorTemp->redOffset,
          colorTemp->greenOffset, colorTemp->blueOffset);
    return checked(__func__, __LINE__, PQSetColorTemp(colorTemp));
}

S32 VyrHalPQCtrl::setFleshTone(VYR_MW_LEVEL_E) {
    return 0;
}
S32 VyrHalPQCtrl::setFleshToneAdjData(VYR_MW_FLESH_TONE_ADJ_TYPE_E, VYR_MW_FLESH_TONE_ADJ_DATA_S) {
    return 0;
}
S32 VyrHalPQCtrl::getBackLight(U32*) {
    return 0;
}

S32 VyrHalPQCtrl::setBackLight(U32 backLight) {
    ALOGD("enter  %s, backLight = %d", __func__, backLight);
    int output;
    if (backLight == 0) {
        ALOGE("[func: %s][line: %d], backLight = %d is lowwer than min val and change to %d!!!", __func__,
              __LINE__, backLight, 1);
        output = 2;
    } else if (backLight > 100) {
        ALOGE("[func: %s][line: %d], backLight = %d is higher than max val and change to %d!!!", __func__,
              __LINE__, backLight, 100);
        output = 255;
    } else {
        output = static_cast<int>(backLight * 255 / 100);
    }
    int ret = PQSetBackLightValue(output);
    if (ret < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
    }
    ALOGD("exit  %s, backLight = %d", __func__, output);
    return ret < 0 ? -1 : 0;
}

S32 VyrHalPQCtrl::setBackLightPwmMax(U32 value) {
    return checked(__func__, __LINE__, PanelsetBackLightPWMMax(value));
}
S32 VyrHalPQCtrl::getBackLightPwmMax(U32* value) {
    VYRHAL_CHECK_PTR(value);
    PanelgetBackLightPWMMax(value);
    return 0;
}
S32 VyrHalPQCtrl::setBackLightPwmMin(U32 value) {
    return checked(__func__, __LINE__, PanelsetBackLightPWMMin(value));
}
S32 VyrHalPQCtrl::getBackLightPwmMin(U32* value) {
    VYRHAL_CHECK_PTR(value);
    PanelgetBackLightPWMMin(value);
    return 0;
}

S32 VyrHalPQCtrl::setGamma(S32 gammaIndex) {
    ALOGD("%s, gammaIndex = %d", __func__, gammaIndex);
    return PQSetGammaValue(gammaIndex) < 0 ? -1 : 0;
}
S32 VyrHalPQCtrl::setPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff) {
    ALOGD("%s, flags = %d, onOff = %d", __func__, flags, onOff);
    return PQSetPQModule(flags, onOff) < 0 ? -1 : 0;
}
S32 VyrHalPQCtrl::setWCGEnable(S32) {
    return 0;
}
S32 VyrHalPQCtrl::setDemo(VYR_MW_DEMO_MODE_E, VYR_BOOL) {
    return 0;
}
S32 VyrHalPQCtrl::setDebugMode(VYR_BOOL) {
    return 0;
}

S32 VyrHalPQCtrl::getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, U32* aplValue) {
    VYRHAL_CHECK_PTR(DCIHistgram);
    VYRHAL_CHECK_PTR(aplValue);
    unsigned int average = 0;
    S32 ret = checked(__func__, __LINE__, PQGetHistogramValue(DCIHistgram, &average));
    *aplValue = average;
    return ret;
}

// The class is decided on the bins even after a failed read (then the
// caller's own bins).
S32 VyrHalPQCtrl::getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, VYR_MW_DETECT_IMAGE_TYPE_E* ImageType) {
    VYRHAL_CHECK_PTR(DCIHistgram);
    VYRHAL_CHECK_PTR(ImageType);
    unsigned int average = 0;
    S32 ret = checked(__func__, __LINE__, PQGetHistogramValue(DCIHistgram, &average));
    const S32* h = DCIHistgram->histogram;
    // The bins may be the caller's own: summed wide, three of them cannot overflow.
    auto sum3 = [h](int i) { return int64_t{h[i]} + h[i + 1] + h[i + 2]; };
    if (h[0] > 24999 || h[1] > 24999 || h[2] > 24999 || sum3(0) > 10799) {
        *ImageType = VYR_MW_IMAGE_TYPE_BLACK;
    } else if (h[29] > 24999 || h[30] > 24999 || h[31] > 24999 || sum3(29) > 10799) {
        *ImageType = VYR_MW_IMAGE_TYPE_WHITE;
    } else if (h[6] > 24999 || h[7] > 24999 || h[8] > 24999) {
        // a bright middle grey: no class
    } else if (h[8] <= 49 && h[1] <= 6849) {
        *ImageType = VYR_MW_IMAGE_TYPE_NONE;
    } else if ((h[29] > 49 && h[30] > 6849) || h[31] > 49) {
        *ImageType = VYR_MW_IMAGE_TYPE_NINE_WHITE;
    } else {
        *ImageType = VYR_MW_IMAGE_TYPE_NONE;
    }
    return ret;
}

S32 VyrHalPQCtrl::setSRLevel(U32) {
    return 0;
}

S32 VyrHalPQCtrl::setBlackPatternOutput(VYR_BOOL isBlackPattern) {
    ALOGD("%s, isBlackPattern = %d", __func__, isBlackPattern);
    int ret = PQSetTestPattern(isBlackPattern == VYR_TRUE ? 5 : 0);
    return ret < 0 ? checked(__func__, __LINE__, ret) : ret;
}
S32 VyrHalPQCtrl::setWhitePatternOutput(VYR_BOOL isWhitePattern) {
    ALOGD("%s, isWhitePattern = %d", __func__, isWhitePattern);
    int ret = PQSetTestPattern(isWhitePattern == VYR_TRUE ? 4 : 0);
    return ret < 0 ? checked(__func__, __LINE__, ret) : ret;
}
S32 VyrHalPQCtrl::SetGlowpanelLogEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPQCtrl::setDciIndex(U32 dciLevel) {
    if (dciLevel > 3) {
        ALOGE("[func: %s][line: %d], dciLevel is invalid!!!", __func__, __LINE__);
        return -1;
    }
    if (PQSetDNLP(dciLevel) < 0) {
        ALOGE("[func: %s][line: %d], PQSetDNLP failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}
S32 VyrHalPQCtrl::getHdrType(VYR_MW_HDR_TYPE_E*) {
    return 0;
}
S32 VyrHalPQCtrl::setDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E) {
    return 0;
}
S32 VyrHalPQCtrl::setHdr10Enable(VYR_BOOL) {
    return 0;
}
S32 VyrHalPQCtrl::setBlackStretchLevel(U32 mode) {
    if (mode > 3) {
        ALOGE("[func: %s][line: %d], mode is invalid!!!", __func__, __LINE__);
        return -1;
    }
    if (PQSetBlackStretch(static_cast<int>(mode)) < 0) {
        ALOGE("[func: %s][line: %d], PQSetBlackStretch failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}
S32 VyrHalPQCtrl::setColorRangeType(VYR_MW_COLORRANGE_TYPE_E) {
    return 0;
}
S32 VyrHalPQCtrl::setPqSR_UIMode(VYR_MW_PQ_SR_UI_DEMO_E) {
    return 0;
}
S32 VyrHalPQCtrl::notifyPlatformColorTemp(VYR_MW_COLORTEMP_E) {
    return 0;
}
S32 VyrHalPQCtrl::setSdrToHdrMode(U32) {
    return 0;
}
S32 VyrHalPQCtrl::setLocalDimmingAttr(U32, U32, U32) {
    return 0;
}

S32 VyrHalPQCtrl::setBacklightToNLA(U32 backLight, VYR_MW_NLAINFO_S nla) {
    ALOGD("enter  %s,backLight=[%d] ", __func__, backLight);
    U32 base = nla.point75;
    U32 next = nla.point100;
    U32 x = 25;
    if (backLight == 0) {
        ALOGE("[func: %s][line: %d], backLight = %d is lowwer than min val and change to %d!!!", __func__,
              __LINE__, backLight, 1);
        base = nla.point0;
        next = nla.point25;
        x = 1;
    } else if (backLight <= 25) {
        base = nla.point0;
        next = nla.point25;
        x = backLight;
    } else if (backLight <= 50) {
        base = nla.point25;
        next = nla.point50;
        x = backLight - 25;
    } else if (backLight <= 75) {
        base = nla.point50;
        next = nla.point75;
        x = backLight - 50;
    } else if (backLight <= 100) {
        x = backLight - 75;
    } else {
        ALOGE("[func: %s][line: %d], backLight = %d is higher than max val and change to %d!!!", __func__,
              __LINE__, backLight, 100);
    }
    double d = x * (static_cast<int32_t>(next - base) / 25.0);
    d += d > 0 ? 0.5 : -0.5;
    // |d| stays within 2^31 + 0.5, so its truncation fits; points near the
    // ends of the range are clamped there, as the other picture values are.
    const int64_t sum = int64_t{base} + static_cast<int64_t>(d);
    const int output = static_cast<int>(std::min<int64_t>(std::max<int64_t>(sum, INT32_MIN), INT32_MAX));
    PQSetBackLightValue(output);
    ALOGD("exit  %s,outputBLA=[%d] ", __func__, output);
    return 0;
}

S32 VyrHalPQCtrl::setHdrForceMode(int) {
    return 0;
}

S32 VyrHalPQCtrl::getPQBinVersion(char* version) {
    VYRHAL_CHECK_PTR(version);
    int ret = PQGetVersion(version);
    if (ret != 0) {
        return ret;
    }
    ALOGD("%s, pPQBinVersion = %s", __func__, version);
    return 0;
}

S32 VyrHalPQCtrl::getMicroDimmingData(U8, U8, U8* pMicroDimData) {
    VYRHAL_CHECK_PTR(pMicroDimData);
    return 0;
}

S32 VyrHalPQCtrl::setLocalContrastMode(U32 mode) {
    if (mode > 3) {
        ALOGE("[func: %s][line: %d], mode is invalid!!!", __func__, __LINE__);
        return -1;
    }
    if (PQSetLocalContrast(mode) < 0) {
        ALOGE("[func: %s][line: %d], PQSetLocalContrast failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}
S32 VyrHalPQCtrl::setDeContour(U32) {
    return -1;
}
S32 VyrHalPQCtrl::setPictureMode(U32) {
    return 0;
}

S32 VyrHalPQCtrl::setWhiteBalanceColor(VYR_BOOL, S32 red, S32 green, S32 blue) {
    ALOGD("%s, red=%d, green=%d, blue=%d", __func__, red, green, blue);
    red = clampColor(__func__, "red", red);
    green = clampColor(__func__, "green", green);
    blue = clampColor(__func__, "blue", blue);
    return checked(__func__, __LINE__, PQSetVideoTestScreen(red, green, blue));
}

S32 VyrHalPQCtrl::isSupportSocWhiteBalancePattern(VYR_BOOL* support) {
    VYRHAL_CHECK_PTR(support);
    *support = VYR_FALSE;
    return 0;
}

S32 VyrHalPQCtrl::getCMDSupportedMode(VYR_MW_SUPPORT_SWITCH_E mSwitch, VYR_MW_SUPPORT_SWITCH_MODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    if (mSwitch >= VYR_MW_CMD_SUPPORT_SWITCH_BLACKSTR && mSwitch <= VYR_MW_CMD_SUPPORT_SPECULARBOOST) {
        *mode = VYR_MW_SUPPORT_SWITCH_MODE_OFF_TO_STRONG;
        return 0;
    }
    if (mSwitch == VYR_MW_CMD_SUPPORT_MPEG_NOISE) {
        *mode = VYR_MW_SUPPORT_SWITCH_MODE_ON_OFF;
        return 0;
    }
    *mode = VYR_MW_SUPPORT_SWITCH_MODE_OFF_TO_STRONG;
    return -1;
}

S32 VyrHalPQCtrl::notifyPQICSignalChange(VYR_MW_SRC_E) {
    return 0;
}
S32 VyrHalPQCtrl::setFilmMode(VYR_BOOL) {
    return 0;
}

S32 VyrHalPQCtrl::getBrightness(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getContrast(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getSaturation(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getHue(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getNR(VYR_MW_LEVEL_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getSharpness(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getDeBlocking(VYR_MW_LEVEL_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getDeRinging(VYR_MW_LEVEL_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getDeShooting(VYR_MW_LEVEL_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getColorTemp(VYR_MW_COLOR_TEMP_DATA_S*) {
    return 0;
}
S32 VyrHalPQCtrl::getColorManagerTableIndex(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getFleshTone(VYR_MW_LEVEL_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getGammaNum(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getPQModule(VYR_MW_PQ_MODULE_E, U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getDebugMode() {
    return 0;
}
S32 VyrHalPQCtrl::getSRLevel(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E*) {
    return 0;
}
S32 VyrHalPQCtrl::getHdr10Enable(VYR_BOOL*) {
    return 0;
}
S32 VyrHalPQCtrl::getBlackStretchLevel(U32*) {
    return 0;
}
S32 VyrHalPQCtrl::getColorRangeType(VYR_MW_COLORRANGE_TYPE_E*) {
    return 0;
}
