#pragma once
// Flat video functions over the Video3D proxy. Results: the reply's status
// word or value, -1 for a failed request or a null pointer.
#include "vyr_common_type.h"
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/video_flat.def"
#include "TvProxyRows.h"

// Hides (mute) or shows the video window; a null colour is black.
int linux_tv_Video_muteWindow(bool mute, const VYR_TV_COLOR_S* color, bool freeze);
int linux_tv_Video_getMuteWindowStatus(bool* argMute, bool* argFreeze);
int linux_tv_Video_setWorkMode(VYR_TV_TVD_WORK_MODE_E workMode);
int linux_tv_Video_getSignalStatusSync(VYR_TV_SRC_E source, VYR_TV_SIGNAL_E* status);
int linux_tv_Video_get625Mode(bool* pbIs625);
int linux_tv_Video_isSignalLock(bool* signalLock);
// pList holds MODULATION_MAX entries; *length is the number copied.
int linux_tv_Video_getTvSupportList(EModulationType* pList, int* length);
int linux_tv_Video_setColorSystem(VYR_TV_CLRSYS_E colorSys);
int linux_tv_Video_DvbPlayCtrl(int cmd, void* pData, int dataSize);

#ifdef __cplusplus
}  // extern "C"
#endif
