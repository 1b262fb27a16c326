#pragma once
// VBI capture switches of the TV base service and the one receiver of the
// VBI data. The receiver is read and written as one atomic word: a delivery
// that has read it may still run after an unregistration.
#include <atomic>

#include "vyr_mw_vbi_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class VyrVbiManager {
public:
    static VyrVbiManager* instance();

#define TV_ROWS_FILE "rows/vbi_methods.def"
#include "TvProxyRows.h"

    // Stores the receiver, then tells the service one exists (0xD005).
    int RegistVBIDataCallback(VYR_MW_TTXCallback_f callback);
    // Clears the receiver, then tells the service (0xD006).
    int UnRegistVBIDataCallback();
    // Block: a 32-bit count n in host order, then n bytes. Delivered as
    // (type, block + 4, n) when a receiver is registered and the block holds
    // its count word and n <= length - 4.
    void VbiDataCallback(unsigned int type, void* vbiData, unsigned int length);

private:
    VyrVbiManager() = default;
    VyrVbiManager(const VyrVbiManager&) = delete;
    VyrVbiManager& operator=(const VyrVbiManager&) = delete;

    std::atomic<VYR_MW_TTXCallback_f> mCallback{nullptr};
};

}  // namespace android
