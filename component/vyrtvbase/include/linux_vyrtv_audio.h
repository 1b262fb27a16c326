#pragma once
// Flat audio functions over the Audio proxy. Results: the reply's status word
// or value, -1 for a failed request or a null pointer.
#include "vyr_common_type.h"
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/audio_flat.def"
#include "TvProxyRows.h"

// Item values: word 0 of the item read (0 when it fails).
int linux_tv_Audio_getMaxVolume(VYR_TV_AUDIO_CHANNEL_E channel);
int linux_tv_Audio_setMaxVolume(VYR_TV_AUDIO_CHANNEL_E channel, int vol);
int linux_tv_Audio_getBootVolume(VYR_TV_AUDIO_CHANNEL_E channel);
int linux_tv_Audio_setBootVolume(VYR_TV_AUDIO_CHANNEL_E channel, int vol);
int linux_tv_Audio_getEQEnable(bool* pEnable);
int linux_tv_Audio_setEQEnable(bool enable);
int linux_tv_Audio_getSourcePreScale(VYR_TV_PRESCALE_SOURCE_E preScaleSource,
                                     VYR_TV_SND_PRECIGAIN_ATTR_S* pAttr);
int linux_tv_Audio_setSourcePreScale(VYR_TV_PRESCALE_SOURCE_E preScaleSource,
                                     VYR_TV_SND_PRECIGAIN_ATTR_S attr);
int linux_tv_Audio_setNewOutputMode(VYR_TV_NEW_AUDIO_OUTPUT_E mode);
int linux_tv_Audio_getNewOutputMode(VYR_TV_NEW_AUDIO_OUTPUT_E* pMode);
// The list holds VYR_TV_NEW_AUDIO_OUTPUT_BUTT entries; -1 and nothing
// written when the service names none.
int linux_tv_Audio_getNewOutputList(VYR_TV_NEW_AUDIO_OUTPUT_E* pAudOutputList, int* pListSize);
// The list holds VYR_TV_SOUND_OUTPUT_MODE_BUTT entries; as above.
int linux_tv_Audio_GetDefaultSndOutputList(VYR_TV_SOUND_OUTPUT_MODE_E* pSndOutputList, int* pListSize);
bool linux_tv_Audio_isHeadphoneForLineoutSupport();
int linux_tv_Audio_setHeadphoneForLineoutEnable(bool onoff);
int linux_tv_Audio_getHeadphoneForLineoutEnable(bool* pEnable);
int linux_tv_Audio_setVolumeToReg(VYR_TV_AUDIO_CHANNEL_E channel, int vol);
int linux_tv_Audio_getSurroundType(VYR_TV_SURROUND_TYPE_E* pMode);
int linux_tv_Audio_getEqualizerMode(VYR_TV_EQUALIZER_MODE* pMode);
int linux_tv_Audio_setEqualizerMode(VYR_TV_EQUALIZER_MODE mode);
int linux_tv_Audio_SetMuteLevel(ELockMuteLevel level);
int linux_tv_Audio_setAudioItemValue(VYR_TV_CMDID_E cmdID, int param1, int param2, int param3, int param4);
int linux_tv_Audio_setNRAttr(NRAttrData stNRInfo);
// -1 with zeros stored when the request fails.
int linux_tv_Audio_getNRAttr(NRAttrData* pstNRInfo);

#ifdef __cplusplus
}  // extern "C"
#endif
