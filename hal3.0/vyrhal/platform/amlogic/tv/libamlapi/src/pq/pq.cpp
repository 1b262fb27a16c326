// Picture function layer over the SoC picture core.
#include "amlapi_pq.h"

#include <cstdio>
#include <cstring>

#include <log/log.h>

#undef LOG_TAG
#define LOG_TAG "hdi_pq"

namespace {

// The level given to PQSetNR last, as the caller passed it; 5 before any.
int CurNRlevel = 5;
constexpr int kNoNRLevel = 5;

bool isOnLevel(int level) {
    return level >= VYR_MW_LEVEL_LOW && level <= VYR_MW_LEVEL_AUTO;
}

source_input_param_t sourceParam(tv_source_input_t source_input, const tvin_info_t& info) {
    source_input_param_t param{};
    param.source_input = source_input;
    param.sig_fmt = info.fmt;
    param.trans_fmt = info.trans_fmt;
    return param;
}

struct Pattern {
    int en, r, g, b;
};

// Test patterns: none, red, green, blue, white, black.
const Pattern kPatterns[] = {
    {0, 0, 0, 0}, {1, 255, 0, 0}, {1, 0, 255, 0}, {1, 0, 0, 255}, {1, 255, 255, 255}, {1, 0, 0, 0},
};

}  // namespace

extern "C" {

int PQInit(const char* pq_db_path) {
    char pq_db[256];
    std::snprintf(pq_db, sizeof pq_db, "%spq.db", pq_db_path ? pq_db_path : "");
    ALOGD("%s, pq_db = %s", __func__, pq_db);
    return Aml_hal_core_PQ_Init(pq_db);
}

int PQUninit() {
    return Aml_hal_core_PQ_deInit();
}

int PQSetCurrentSourceInputInfo(tv_source_input_t source_input, tvin_info_t signal_info) {
    ALOGD("start %s, ", __func__);
    ALOGD("%s, source_input = %d, sig_fmt = %d, trans_fmt = %d", __func__, source_input, signal_info.fmt,
          signal_info.trans_fmt);
    int result = Aml_hal_core_PQ_setSigInfo(sourceParam(source_input, signal_info));
    ALOGD("end %s, ", __func__);
    return result;
}

int PQParametersLoad(tv_source_input_t source_input, tvin_info_t* tvInfo, is_3d_type_t) {
    if (tvInfo == nullptr) {
        return -1;
    }
    PQSetCurrentSourceInputInfo(source_input, *tvInfo);
    ALOGD("%s, source_input=%d, sig_fmt=%d, trans_fmt=%d", __func__, source_input, tvInfo->fmt,
          tvInfo->trans_fmt);
    return Aml_hal_core_PQ_LoadPQSettings(sourceParam(source_input, *tvInfo));
}

int PQSetBrightness(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetBrightness(value);
}

int PQSetContrast(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetContrast(value);
}

int PQSetSaturation(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetSaturation(value);
}

int PQSetHue(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetHue(value);
}

int PQSetSharpness(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetSharpness(value);
}

int PQSetNR(VYR_MW_LEVEL_E level) {
    int mode = isOnLevel(level) ? static_cast<int>(level) : 0;
    CurNRlevel = level;
    ALOGD("%s, nr_mode = %d", __func__, mode);
    return Aml_hal_core_PQ_SetNR(mode);
}

int PQSetDeblockMode(VYR_MW_LEVEL_E level) {
    int value = isOnLevel(level) ? 2 : 0;
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetDeBlock(value);
}

int PQSetDeRinging(VYR_MW_LEVEL_E level) {
    int value = isOnLevel(level) ? 1 : 0;
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetDeRing(value);
}

int PQSetDNLP(unsigned int level) {
    ALOGD("%s, level=%d", __func__, level);
    Aml_hal_core_PQ_SetDNLPStatus(level != 0);
    return Aml_hal_core_PQ_SetDnlpMode(static_cast<int>(level));
}

int PQLoadGamma(int gamma_val) {
    int value = gamma_val;
    if (value < 0 || value > 12) {
        ALOGD("%s, gamma_val %d is invalid!", __func__, gamma_val);
        value = 0;
    }
    ALOGD("%s, gamma_val = %d", __func__, value);
    return Aml_hal_core_PQ_Cpq_LoadGamma(value);
}

int PQSetGammaValue(int value) {
    if (value < 0 || value > 11) {
        ALOGD("[func: %s][line: %d], value = %d is invalid!!!", __func__, __LINE__, value);
        return -1;
    }
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetGammaValue(value);
}

int PQSetColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) {
    if (colorTemp == nullptr) {
        return -1;
    }
    tcon_rgb_ogo_t rgb;
    std::memset(&rgb, 0, sizeof rgb);
    rgb.en = 1;
    rgb.r_gain = static_cast<uint32_t>(colorTemp->redGain);
    rgb.g_gain = static_cast<uint32_t>(colorTemp->greenGain);
    rgb.b_gain = static_cast<uint32_t>(colorTemp->blueGain);
    rgb.r_post_offset = colorTemp->redOffset;
    rgb.g_post_offset = colorTemp->greenOffset;
    rgb.b_post_offset = colorTemp->blueOffset;
    ALOGD(
        "%s, r_gain = %d, g_gain = %d, b_gain = %d, r_post_offset = %d, g_post_offset = %d, b_post_offset = "
        "%d",
        __func__, rgb.r_gain, rgb.g_gain, rgb.b_gain, rgb.r_post_offset, rgb.g_post_offset,
        rgb.b_post_offset);
    return Aml_hal_core_PQ_SetColorTemp(&rgb);
}

int PQSetBackLightValue(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return Aml_hal_core_PQ_SetBackLight(value);
}

int PQGetHistogramValue(VYR_MW_PQ_DCI_HISTGRAM_S* gray_histgram, unsigned int* hist_avg) {
    if (gray_histgram == nullptr || hist_avg == nullptr) {
        ALOGD("%s, invalid parameters!", __func__);
        return -1;
    }
    vpp_hist_param_t hist;
    std::memset(&hist, 0, sizeof hist);
    if (Aml_hal_core_PQ_GetHistgram(&hist) < 0) {
        ALOGD("%s, Aml_hal_core_PQ_GetHistgram failed!!!", __func__);
        return -1;
    }
    int range = Aml_hal_core_PQ_GetInputColorRange();
    if (range < 0) {
        ALOGD("%s, Aml_hal_core_PQ_GetInputColorRange failed!!!", __func__);
        return -1;
    }
    int average = Aml_hal_core_PQ_GetAvrBrightness_video();
    for (int i = 0; i < 32; ++i) {
        gray_histgram->histogram[i] = hist.vpp_histgram[2 * i] + hist.vpp_histgram[2 * i + 1];
    }
    if (range == 0) {  // limited input
        gray_histgram->imageRGBType = VYR_MW_IMAGE_RGB_TYPE_LIMIT;
        gray_histgram->BlacKColumnStart = 0;
        gray_histgram->BlacKColumnEnd = 3;
        gray_histgram->WhiteColumnStart = 28;
        gray_histgram->WhiteColumnEnd = 31;
    } else {
        gray_histgram->imageRGBType = VYR_MW_IMAGE_RGB_TYPE_FULL;
        gray_histgram->BlacKColumnStart = 0;
        gray_histgram->BlacKColumnEnd = 1;
        gray_histgram->WhiteColumnStart = 30;
        gray_histgram->WhiteColumnEnd = 31;
    }
    *hist_avg = static_cast<unsigned int>(average);
    return 0;
}

int PQSetBlackStretch(int mode) {
    ALOGD("%s, mode=%d", __func__, mode);
    return Aml_hal_core_PQ_SetBlackStretch(mode);
}

int PQSetLocalContrast(unsigned int mode) {
    ALOGD("%s, mode=%d", __func__, mode);
    return Aml_hal_core_PQ_SetLocalContrast(static_cast<int>(mode));
}

int PQSetVideoTestScreen(int red, int green, int blue) {
    ALOGD("%s, red=%d, green=%d, blue=%d", __func__, red, green, blue);
    return Aml_hal_core_PQ_SetVideoTestScreen(red, green, blue);
}

int PQSetTestPattern(int value) {
    if (value < 0 || value >= static_cast<int>(sizeof kPatterns / sizeof kPatterns[0])) {
        ALOGD("%s, pattern=%d is invalid!", __func__, value);
        return -1;
    }
    const Pattern& p = kPatterns[value];
    ALOGD("%s, pattern=%d, en=%d, r=%d, g=%d, b=%d", __func__, value, p.en, p.r, p.g, p.b);
    return AML_HAL_Video_SetTestPattern(p.en, p.r, p.g, p.b);
}

int PQSetPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff) {
    int module;
    switch (flags) {
        case VYR_MW_PQ_MODULE_DCI:
            module = PQ_MODULE_DCI;
            break;
        case VYR_MW_PQ_MODULE_ALL:
            module = PQ_MODULE_ALL;
            break;
        case VYR_MW_PQ_MODULE_GAMMA:
            module = PQ_MODULE_GAMMA;
            break;
        default:
            ALOGD("%s, for aml, nothing to do!", __func__);
            return -1;
    }
    return Aml_hal_core_PQ_SetPQModule(module, onOff);
}

int PQGetHdrType(VYR_MW_HDR_TYPE_E* pHdrType) {
    if (pHdrType == nullptr) {
        return -1;
    }
    int socType = 0;
    int mode = Aml_hal_core_PQ_GetHdrType(&socType);
    ALOGD("%s, mode =%d", __func__, mode);
    switch (mode) {
        case PQ_HDR_TYPE_HDR10:
            *pHdrType = VYR_MW_HDR_TYPE_HDR10;
            return 0;
        case PQ_HDR_TYPE_HDR10PLUS:
            *pHdrType = VYR_MW_HDR_TYPE_HDR10_PLUS;
            return 0;
        case PQ_HDR_TYPE_DOLBYVISION:
            *pHdrType = VYR_MW_HDR_TYPE_DOLBY_HDR;
            return 0;
        case PQ_HDR_TYPE_HLG:
            *pHdrType = VYR_MW_HDR_TYPE_HLG;
            return 0;
        case PQ_HDR_TYPE_SDR:
            *pHdrType = VYR_MW_HDR_TYPE_SDR;
            return 0;
        default:
            *pHdrType = VYR_MW_HDR_TYPE_BUTT;
            return -1;
    }
}

int PQSetGameMode(VYR_BOOL onOff) {
    ALOGD("%s, onOff=%d", __func__, onOff);
    int result = Aml_hal_core_PQ_SetGameMode(onOff);
    if (onOff == VYR_FALSE && CurNRlevel != kNoNRLevel) {
        // Leaving the game mode gives back the noise reduction it overrode.
        ALOGD("%s, CurNRlevel=%d", __func__, CurNRlevel);
        return PQSetNR(static_cast<VYR_MW_LEVEL_E>(CurNRlevel));
    }
    return result;
}

int PQSetCVD2Values(tvin_sig_fmt_t sig_fmt, tvin_port_t source_port) {
    return Aml_hal_core_PQ_SetCVD2Values(sig_fmt, source_port);
}

int PQGetVersion(char* ProjectVersion) {
    ALOGD("%s, %d", __func__, __LINE__);
    char scratch[200];
    std::memset(scratch, 0, sizeof scratch);
    return Aml_hal_core_PQ_GetVersion(scratch, ProjectVersion);
}

int PQSetPCMode(int value) {
    ALOGD("%s, value = %d", __func__, value);
    return 0;
}

int PQSetSRLevel(int) {
    return -1;
}

int PQSetSdrToHdrOnOff(int) {
    return 0;
}

int PQGetPhaseArray(am_phase_t*) {
    return 0;
}

}  // extern "C"
