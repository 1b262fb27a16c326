#pragma once
// Flat picture functions over the Picture proxy. Results: the reply's status
// word or value, -1 for a failed request or a null pointer.
#include "vyr_mw_common.h"
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/picture_flat.def"
#include "TvProxyRows.h"

// The application's picture mode goes out as the service's index for the
// current HDR stream type, and comes back translated the same way.
int linux_tv_Picture_setPictureMode(VYR_TV_PIC_MODE_E picturemode);
VYR_TV_PIC_MODE_E linux_tv_Picture_getPictureMode();
int linux_tv_Picture_getBLValueInPicmode(VYR_TV_PIC_MODE_E pictureMode);
VYR_TV_PANELLEVEL_E linux_tv_Picture_getGlowPanelByPicmode(VYR_TV_PIC_MODE_E pictureMode);
// -1 with zeros stored when the request fails.
int linux_tv_Picture_getColorTempPara(ColorTempData* pstColorTemp);
int linux_tv_Picture_getColorControlInfoPara(ColorControlInfoData* pstColorControlInfo);
// Lists: -1 and nothing written when the service names none. The aspect list
// holds VYR_TV_ASPECT_BUTT entries, the others VYR_TV_LIST_MAX.
int linux_tv_Picture_getAvailAspectList(VYR_TV_ASPECT_E* pModeList, int* pListSize);
int linux_tv_Picture_getPicModeEnable(VYR_TV_HDR_TYPE_E streamType, int* pModeList, int* pListSize);
int linux_tv_Picture_getBrightnessHistogram(int* pBuf);
int linux_tv_Picture_setMPEGNR(VYR_TV_LEVEL_E level);
// The value is stored as read; -1 when the request failed.
int linux_tv_Picture_getMPEGNR(VYR_TV_LEVEL_E* pLevel);
int linux_tv_Picture_getRealColorSystem(VYR_TV_CLRSYS_E* colorSys);
int linux_tv_Picture_enterAlbumPlay();
int linux_tv_Picture_exitAlbumPlay();
int linux_tv_Picture_copyCurPicModeDataToUser();

#ifdef __cplusplus
}  // extern "C"
#endif
