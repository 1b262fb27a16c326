#ifndef VYR_HAL_ATV_H
#define VYR_HAL_ATV_H
// The SoC's plain analogue functions: opening the digital front end in
// analogue mode and the frequency rounding of the whole system; the others
// are kept for the interface and do nothing.
#include <stdint.h>

typedef uint64_t v4l2_std_id;

#ifdef __cplusplus
extern "C" {
#endif
int ATVOpenFrontEnd();
int ATVAutoLoadFE();
// Rounds a frequency in Hz to the nearest multiple of 50 kHz (half up).
int formatATVFreq(int tmp_freq);
int ATVCloseFrontEnd();
int ATVGetTunerSetMode();
int ATVSetTunerParam(int mode, int freq, int av_std, int cvbs_flag);
int ATVSetPara(int mode, int freq, int para1, int para2);
int stdAndColorToAudioEnum(int data);
int stdAndColorToVideoEnum(int std);
int stdEnumToCvbsFmt(int videoStd, int audioStd);
int printVideoStdStr(int compStd, char* strBuffer, int buff_size);
int printAudioStdStr(int compStd, char* strBuffer, int buff_size);
int ATVGetTunerStatus(int* status, int* freq);
int ATVGetTunerAFC(int* atv_lock, int* afc_val);
int ATVStartAudioAutoDetect();
int ATVGetAudioDetectStandard(int* std);
int ATVGetVideoDetectStandard(int* std);
v4l2_std_id enumToStdAndColor(int videoStd, int audioStd);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VYR_HAL_ATV_H
