#include "VyrVbiManager.h"

#include <stdint.h>

#include <cstring>

#include "TVBaseClient.h"
#include "TvResult.h"

namespace android {

VyrVbiManager* VyrVbiManager::instance() {
    static VyrVbiManager instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/vbi_methods.def"
#define TV_ROWS_CLASS VyrVbiManager
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int VyrVbiManager::RegistVBIDataCallback(VYR_MW_TTXCallback_f callback) {
    mCallback = callback;
    return TVBaseClient::self().exeCmdSet(CMD_TV_TTX_REGISTCALLBACK);
}

int VyrVbiManager::UnRegistVBIDataCallback() {
    mCallback = nullptr;
    return TVBaseClient::self().exeCmdSet(CMD_TV_TTX_UNREGISTCALLBACK);
}

void VyrVbiManager::VbiDataCallback(unsigned int type, void* vbiData, unsigned int length) {
    VYR_MW_TTXCallback_f callback = mCallback;
    if (callback == nullptr || vbiData == nullptr || length < sizeof(uint32_t)) {
        return;
    }
    uint32_t n;
    std::memcpy(&n, vbiData, sizeof n);
    // The block's own count must lie within the block.
    if (n > length - sizeof(uint32_t)) {
        return;
    }
    callback(type, static_cast<uint8_t*>(vbiData) + sizeof(uint32_t), n);
}

}  // namespace android
