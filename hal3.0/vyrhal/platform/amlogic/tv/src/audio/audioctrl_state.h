#ifndef AUDIOCTRL_STATE_H
#define AUDIOCTRL_STATE_H
// Process-wide state of the audio controller, shared by its sources (one copy
// per process). The mute reasons change only under the controller's
// vyraudioLock; the flags read without it are atomic.
#include <atomic>

#include "vyr_mw_common.h"
#include "vyrsoc/tvin.h"

// 1 when EEPROM byte 645 (manufacturer code) read 12 at the last init.
extern std::atomic<S32> bIsVyrMuteNewMode;
// The mute reasons of the new mode (0 or 1).
extern S32 bIsUserMuteStatus;
extern S32 bIsTrackMuteStatus;
extern S32 bIsAppMuteStatus;
extern S32 bIsAmpMuteStatus;
// 1 while a PCM stream opened with ForbidSetMainVol 1 holds the volume.
extern std::atomic<S32> isPCMOutPutStream;
// The last volume set, times 100.
extern std::atomic<FLOAT> tmp_volume;

// Output port of each middleware output channel.
extern S32 g_mapSpeaker;
extern S32 g_mapHeadPhone;
extern S32 g_mapBlueTooth;
extern S32 g_mapHdmi;
extern S32 g_mapSpdif;
extern S32 g_mapAvout;
extern S32 g_map2_4G;
// Line-in selector of the first and second composite input (1 or 2; else unused).
extern S32 audio_CVBS1_path;
extern S32 audio_CVBS2_path;

// The middleware's source as the SoC audio's source; unknown values give SOURCE_DTV.
tv_source_input_t TransToAmlSourceInput(VYR_MW_SRC_E source);

#endif  // AUDIOCTRL_STATE_H
