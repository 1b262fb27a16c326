#pragma once
// Flat PCM player functions over the PCMPlayer proxy.
#include "vyr_tv_common.h"

extern "C" {
#define TV_ROWS_FILE "rows/pcmplayer_flat.def"
#include "TvProxyRows.h"
}
