// Dynamic range control on the SoC's audio object.
#include "VyrHalDRCAef.h"

#include <log/log.h>

#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/audio.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@DrcAef"

VyrHalDRCAef* VyrHalDRCAef::mDRCAef = nullptr;
VyrMutex VyrHalDRCAef::mLockInstance;
CTvAudio* VyrHalDRCAef::mCTvAudio = nullptr;

VyrHalDRCAef::VyrHalDRCAef() = default;
VyrHalDRCAef::~VyrHalDRCAef() = default;

VyrHalDRCAef* VyrHalDRCAef::instance() {
    return vyrhal::createOnce(mDRCAef, mLockInstance, [] { return new VyrHalDRCAef(); });
}

S32 VyrHalDRCAef::init() {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    if (mCTvAudio == nullptr) {
        mCTvAudio = CTvAudio::getInstance();
    }
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDRCAef::deInit() {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    mCTvAudio = nullptr;
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDRCAef::setDRCEnable(VYR_MW_SND_OUTPORT_E, VYR_BOOL onoff) {
    ALOGD("function enter %s  line %d onoff=%d\n", __func__, __LINE__, onoff);
    if (mCTvAudio == nullptr) {
        ALOGE("%s: not initialised", __func__);
        return -1;
    }
    mCTvAudio->setDrcEnable(onoff);
    return 0;
}

S32 VyrHalDRCAef::setDRCAttr(VYR_MW_SND_OUTPORT_E, VYR_MW_SND_DRC_ATTR_S stDrcAttr) {
    float threshold = static_cast<float>(stDrcAttr.s32thrhd / 10.0);
    ALOGD("function enter %s  line %d stDrcAttr.s32thrhd =%f\n", __func__, __LINE__, threshold);
    if (mCTvAudio == nullptr) {
        ALOGE("%s: not initialised", __func__);
        return -1;
    }
    mCTvAudio->setDrc(threshold, 2, 100);
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDRCAef::getDRCEnable(VYR_MW_SND_OUTPORT_E, VYR_BOOL*) {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDRCAef::getDRCAttr(VYR_MW_SND_OUTPORT_E, VYR_MW_SND_DRC_ATTR_S*) {
    ALOGD("function enter %s  line %d \n", __func__, __LINE__);
    ALOGD("function exit %s  line %d \n", __func__, __LINE__);
    return 0;
}

VyrCommonDRCAefInterface* vyrhalSocDRCAef() {
    return VyrHalDRCAef::instance();
}
