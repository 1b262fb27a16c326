#pragma once
// Flat PC input functions over the PCSetting proxy.
extern "C" {
#define TV_ROWS_FILE "rows/pcsetting_flat.def"
#include "TvProxyRows.h"
}
