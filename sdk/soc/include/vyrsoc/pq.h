#pragma once
// The picture core: picture settings, noise reduction, gamma, colour
// temperature, histogram, HDR type and the picture database.
//
// Simulated: the database the core opened, the last value of each setting
// (by function name), the histogram, the input colour range, the average
// brightness, the HDR type and the version text. Tests program them through
// vyrsoc::sim::pq().
#include <cstdint>
#include <map>
#include <string>

#include "vyrsoc/sim.h"
#include "vyrsoc/tvin.h"

// The source and signal the core loads its settings for.
typedef struct source_input_param_s {
    tv_source_input_t source_input;
    tvin_sig_fmt_t sig_fmt;
    tvin_trans_fmt_t trans_fmt;
} source_input_param_t;

// Histogram of the video path: 64 luminance bins, then the HDR histogram.
typedef struct vpp_hist_param_s {
    uint32_t vpp_hist_pow;
    uint32_t vpp_luma_sum;
    uint32_t vpp_pixel_sum;
    uint16_t vpp_histgram[64];
    uint8_t hdr_histgram[512];
} vpp_hist_param_t;

// Colour temperature: enable, pre-offsets, gains, post-offsets.
typedef struct tcon_rgb_ogo_s {
    uint32_t en;
    int32_t r_pre_offset;
    int32_t g_pre_offset;
    int32_t b_pre_offset;
    uint32_t r_gain;
    uint32_t g_gain;
    uint32_t b_gain;
    int32_t r_post_offset;
    int32_t g_post_offset;
    int32_t b_post_offset;
} tcon_rgb_ogo_t;

typedef struct am_phase_s {
    unsigned int length;
    unsigned int phase[32];
} am_phase_t;

// Picture modules the core switches on and off.
enum {
    PQ_MODULE_DCI = 6,
    PQ_MODULE_GAMMA = 18,
    PQ_MODULE_ALL = 19,
};

// HDR types the core reports.
enum {
    PQ_HDR_TYPE_NONE = 0,
    PQ_HDR_TYPE_HDR10 = 1,
    PQ_HDR_TYPE_HDR10PLUS = 2,
    PQ_HDR_TYPE_DOLBYVISION = 3,
    PQ_HDR_TYPE_PRIMESL = 4,
    PQ_HDR_TYPE_HLG = 5,
    PQ_HDR_TYPE_SDR = 6,
};

extern "C" {
int Aml_hal_core_PQ_Init(const char* db_path);
int Aml_hal_core_PQ_deInit(void);
int Aml_hal_core_PQ_setSigInfo(source_input_param_t param);
int Aml_hal_core_PQ_LoadPQSettings(source_input_param_t param);
int Aml_hal_core_PQ_SetBrightness(int value);
int Aml_hal_core_PQ_SetContrast(int value);
int Aml_hal_core_PQ_SetSaturation(int value);
int Aml_hal_core_PQ_SetHue(int value);
int Aml_hal_core_PQ_SetSharpness(int value);
int Aml_hal_core_PQ_SetNR(int mode);
int Aml_hal_core_PQ_SetDeBlock(int value);
int Aml_hal_core_PQ_SetDeRing(int value);
int Aml_hal_core_PQ_SetDNLPStatus(int on);
int Aml_hal_core_PQ_SetDnlpMode(int level);
int Aml_hal_core_PQ_Cpq_LoadGamma(int value);
int Aml_hal_core_PQ_SetGammaValue(int value);
int Aml_hal_core_PQ_SetColorTemp(tcon_rgb_ogo_t* rgb);
int Aml_hal_core_PQ_SetBackLight(int value);
int Aml_hal_core_PQ_GetHistgram(vpp_hist_param_t* hist);
int Aml_hal_core_PQ_GetInputColorRange(void);
int Aml_hal_core_PQ_GetAvrBrightness_video(void);
int Aml_hal_core_PQ_SetBlackStretch(int mode);
int Aml_hal_core_PQ_SetLocalContrast(int mode);
int Aml_hal_core_PQ_SetVideoTestScreen(int red, int green, int blue);
int Aml_hal_core_PQ_SetPQModule(int module, unsigned int onOff);
// Writes the SoC HDR type to *type and answers it (negative on failure).
int Aml_hal_core_PQ_GetHdrType(int* type);
int Aml_hal_core_PQ_SetGameMode(int onOff);
int Aml_hal_core_PQ_SetCVD2Values(tvin_sig_fmt_t sig_fmt, tvin_port_t source_port);
// Writes the version into `version` (the caller's buffer holds 200 bytes);
// `scratch` (200 bytes) is the core's own working space.
int Aml_hal_core_PQ_GetVersion(char* scratch, char* version);
}

namespace vyrsoc::sim {

constexpr int kPqVersionSize = 200;

struct PqState {
    bool initialised = false;
    std::string dbPath;                   // as Aml_hal_core_PQ_Init was given it
    std::map<std::string, int> settings;  // "SetNR" -> last value, ...
    source_input_param_t sigInfo{};       // last setSigInfo
    source_input_param_t loaded{};        // last LoadPQSettings
    vpp_hist_param_t histogram{};
    int inputColorRange = 1;  // 0 limited, 1 full
    int averageBrightness = 0;
    int hdrType = PQ_HDR_TYPE_SDR;
    tcon_rgb_ogo_t colorTemp{};
    std::string version = "PQ-SIM-1.0";
};

Family<PqState>& pq();

}  // namespace vyrsoc::sim

// --- colour management: 14 colour regions (index 0..13) x 3 parameters
// (0 saturation, 1 hue, 2 brightness) in vyrsoc::sim::pqColor(). An index
// or parameter outside the table gives -1 and changes nothing.
extern "C" {
int Aml_hal_core_PQ_SetColorCorrection(int color_index, int color_param, int value);
// The current value (the table may hold negative values).
int Aml_hal_core_PQ_GetColorCorrection(int color_index, int color_param);
int Aml_hal_core_PQ_DataImport(void);
int Aml_hal_core_PQ_SetColorCurveIndex(unsigned int level);
}

namespace vyrsoc::sim {

constexpr int kPqColorCount = 14;
constexpr int kPqColorParams = 3;

struct PqColorState {
    int table[kPqColorCount][kPqColorParams];  // [index][param]
    int curveIndex = -1;                       // the last colour curve set
    int dataImports = 0;
    // Runs on the caller's thread after each colour read is logged, outside
    // every lock (tests hold a reader there).
    std::function<void(int index, int param)> onGet;
    // The same after each colour write is logged.
    std::function<void(int index, int param, int value)> onSet;

    PqColorState();  // the SoC's own table: distinct values per entry
};

Family<PqColorState>& pqColor();

}  // namespace vyrsoc::sim
