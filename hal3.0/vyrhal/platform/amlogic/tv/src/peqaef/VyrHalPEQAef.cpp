// Parametric EQ on the SoC's audio object.
#include "VyrHalPEQAef.h"

#include <log/log.h>

#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@PeqAef"

VyrHalPEQAef* VyrHalPEQAef::mPEQAef = nullptr;
VyrMutex VyrHalPEQAef::mLockInstance;
CTvAudio* VyrHalPEQAef::mCTvAudio = nullptr;

namespace {
constexpr int kBands = 10;
}  // namespace

VyrHalPEQAef::VyrHalPEQAef() = default;
VyrHalPEQAef::~VyrHalPEQAef() = default;

VyrHalPEQAef* VyrHalPEQAef::instance() {
    return vyrhal::createOnce(mPEQAef, mLockInstance, [] { return new VyrHalPEQAef(); });
}

S32 VyrHalPEQAef::init() {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    if (mCTvAudio == nullptr) {
        mCTvAudio = CTvAudio::getInstance();
    }
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalPEQAef::deInit() {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    mCTvAudio = nullptr;
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalPEQAef::setPEQEnable(VYR_BOOL onoff) {
    ALOGD("function enter %s  line %d onoff =%d \n", __func__, __LINE__, onoff);
    if (mCTvAudio == nullptr) {
        ALOGE("%s: not initialised", __func__);
        return -1;
    }
    mCTvAudio->setPeqEnable(onoff);
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalPEQAef::setPEQAttr(VYR_MW_SND_PEQ_ATTR_S PEQAttr) {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    if (mCTvAudio == nullptr) {
        ALOGE("%s: not initialised", __func__);
        return -1;
    }
    for (int i = 0; i < kBands; ++i) {
        const VYR_MW_SND_PEQ_BAND_ATTR_S& band = PEQAttr.stEqParam[i];
        float gain = static_cast<float>(band.s32Gain);
        float q = static_cast<float>(band.u32Q / 1000.0);
        mCTvAudio->setPeq(gain, q, static_cast<int>(band.u32freq), band.enFltType, i);
        ALOGD("function exit %s\tline %d 1=%f 2=%f 3=%d 4=%d 5=%d", __func__, __LINE__, gain, q,
              static_cast<int>(band.u32freq), band.enFltType, i);
    }
    ALOGD("function exit %s\tline %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalPEQAef::getPEQEnable(VYR_BOOL* onoff) {
    VYRHAL_CHECK_PTR(onoff);
    *onoff = VYR_FALSE;
    return 0;
}

S32 VyrHalPEQAef::getPEQAttr(VYR_MW_SND_PEQ_ATTR_S*) {
    return -1;
}

VyrCommonPEQAefInterface* vyrhalSocPEQAef() {
    return VyrHalPEQAef::instance();
}
