#pragma once
// Flat PCM player functions over the PCMPlayer proxy.
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif
#define TV_ROWS_FILE "rows/pcmplayer_flat.def"
#include "TvProxyRows.h"
#ifdef __cplusplus
}  // extern "C"
#endif
