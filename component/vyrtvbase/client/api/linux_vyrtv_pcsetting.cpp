#include "linux_vyrtv_pcsetting.h"

#include "PCSetting.h"
#include "TVBaseClient.h"
#include "TvResult.h"

using android::PCSetting;

#define TV_ROWS_FILE "rows/pcsetting_flat.def"
#define TV_FLAT_TARGET PCSetting::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET
