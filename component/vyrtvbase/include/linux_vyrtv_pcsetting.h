#pragma once
// Flat PC input functions over the PCSetting proxy.
#ifdef __cplusplus
extern "C" {
#endif
#define TV_ROWS_FILE "rows/pcsetting_flat.def"
#include "TvProxyRows.h"
#ifdef __cplusplus
}  // extern "C"
#endif
