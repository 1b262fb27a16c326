// Graphic EQ through the vendor EQ of the SoC audio library.
#include "VyrHalGEQAef.h"

#include <mutex>

#include <log/log.h>

#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@GeqAef"

VyrHalGEQAef* VyrHalGEQAef::mGEQAef = nullptr;
VyrMutex VyrHalGEQAef::mLockInstance;

namespace {

constexpr U32 kBands = 5;
// The last gains sent; a one-band change resends all five. The lock keeps
// concurrent updates from sending a half-changed table.
signed char gain_buf[kBands] = {0, 0, 0, 0, 0};
std::mutex gainLock;

}  // namespace

VyrHalGEQAef::VyrHalGEQAef() = default;
VyrHalGEQAef::~VyrHalGEQAef() = default;

VyrHalGEQAef* VyrHalGEQAef::instance() {
    return vyrhal::createOnce(mGEQAef, mLockInstance, [] { return new VyrHalGEQAef(); });
}

S32 VyrHalGEQAef::init() {
    return 0;
}

S32 VyrHalGEQAef::deInit() {
    return 0;
}

S32 VyrHalGEQAef::setGEQEnable(VYR_BOOL onoff) {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    ::setHpeqEnable(onoff);
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalGEQAef::setGEQAttr(VYR_MW_EQ_ATTR_S enGEQAttr) {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    {
        std::lock_guard<std::mutex> hold(gainLock);
        for (U32 i = 0; i < kBands; ++i) {
            gain_buf[i] = static_cast<signed char>(enGEQAttr.uEqParam.stGeqParam[i].s32Gain);
        }
        ::setHpeqData(gain_buf);
    }
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalGEQAef::getGEQEnable(VYR_BOOL* onoff) {
    VYRHAL_CHECK_PTR(onoff);
    *onoff = VYR_FALSE;
    return 0;
}

S32 VyrHalGEQAef::getGEQAttr(VYR_MW_EQ_ATTR_S*) {
    return -1;
}

S32 VyrHalGEQAef::setGeqGain(U32 u32Band, S32 s32Gain) {
    if (u32Band >= kBands) {
        ALOGE("%s: band %u out of range", __func__, u32Band);
        return -1;
    }
    std::lock_guard<std::mutex> hold(gainLock);
    gain_buf[u32Band] = static_cast<signed char>(s32Gain);
    ::setHpeqData(gain_buf);
    return 0;
}

S32 VyrHalGEQAef::getGeqGain(U32, S32* s32Gain) {
    VYRHAL_CHECK_PTR(s32Gain);
    *s32Gain = 0;
    return 0;
}

VyrCommonGEQAefInterface* vyrhalSocGEQAef() {
    return VyrHalGEQAef::instance();
}
