#ifndef AMLAPI_PQ_H
#define AMLAPI_PQ_H
// Picture function layer: the system's picture levels and records in the
// SoC picture core's numbers. Results are the core's answer unless said.
#include "vyr_mw_common.h"
#include "vyr_type.h"
#include "vyrsoc/pq.h"
#include "vyrsoc/tvin.h"

extern "C" {
// `pq_db_path` is a folder ending in "/"; the database is its "pq.db".
int PQInit(const char* pq_db_path);
int PQUninit();
int PQSetCurrentSourceInputInfo(tv_source_input_t source_input, tvin_info_t signal_info);
int PQParametersLoad(tv_source_input_t source_input, tvin_info_t* tvInfo, is_3d_type_t is3d);
int PQSetBrightness(int value);
int PQSetContrast(int value);
int PQSetSaturation(int value);
int PQSetHue(int value);
int PQSetSharpness(int value);
int PQSetNR(VYR_MW_LEVEL_E level);
int PQSetDeblockMode(VYR_MW_LEVEL_E level);
int PQSetDeRinging(VYR_MW_LEVEL_E level);
int PQSetDNLP(unsigned int level);
int PQLoadGamma(int gamma_val);
int PQSetGammaValue(int value);
int PQSetColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp);
int PQSetBackLightValue(int value);
int PQGetHistogramValue(VYR_MW_PQ_DCI_HISTGRAM_S* gray_histgram, unsigned int* hist_avg);
int PQSetBlackStretch(int mode);
int PQSetLocalContrast(unsigned int mode);
int PQSetVideoTestScreen(int red, int green, int blue);
// 0 none, 1 red, 2 green, 3 blue, 4 white, 5 black; any other value -1.
int PQSetTestPattern(int value);
int PQSetPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff);
int PQGetHdrType(VYR_MW_HDR_TYPE_E* pHdrType);
int PQSetGameMode(VYR_BOOL onOff);
int PQSetCVD2Values(tvin_sig_fmt_t sig_fmt, tvin_port_t source_port);
// `ProjectVersion` holds 200 bytes.
int PQGetVersion(char* ProjectVersion);
int PQSetPCMode(int value);
int PQSetSRLevel(int value);
int PQSetSdrToHdrOnOff(int value);
int PQGetPhaseArray(am_phase_t* am_phase);

// Colour management: system colours 1..14 (VYR_MW_PQ_IOCTL_CMD_E) onto the
// SoC's colour index 0..13; parameters 0 saturation, 1 hue, 2 brightness.
int PQColorFromCustomerToAml(int color_type);
int PQSetColorCorrection(int color_type, int color_param, int value);
int PQGetColorCorrection(int color_type, int color_param);
int PQDataImport();
// Sets the base colour curve, then re-applies every colour on a thread of
// its own; 0 once the thread runs, the SoC's answer when the curve is refused.
int PQSetBaseColorMode(unsigned int level);
// One pass of the re-apply (the thread's body).
void PQUpdateCMStable();
}

#include <mutex>

// Held around each colour's read and write-back, so a re-apply never writes
// an old value over a newer one.
std::mutex& PQColorTableLock();
// Joins every re-apply thread started so far.
void PQJoinColorRefresh();

#endif  // AMLAPI_PQ_H
