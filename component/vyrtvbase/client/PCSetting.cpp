#include "PCSetting.h"

#include "TVBaseClient.h"
#include "TvResult.h"

namespace android {

PCSetting* PCSetting::instance() {
    static PCSetting instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/pcsetting_methods.def"
#define TV_ROWS_CLASS PCSetting
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

}  // namespace android
