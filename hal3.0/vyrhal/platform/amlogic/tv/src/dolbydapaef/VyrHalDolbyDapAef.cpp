// Dolby audio processing: not on this SoC, so the switches are accepted.
#include "VyrHalDolbyDapAef.h"

#include <log/log.h>

#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@DolbyDapAef"

VyrHalDolbyDapAef* VyrHalDolbyDapAef::mDolbyDapAef = nullptr;
VyrMutex VyrHalDolbyDapAef::mLockInstance;

VyrHalDolbyDapAef::VyrHalDolbyDapAef() = default;
VyrHalDolbyDapAef::~VyrHalDolbyDapAef() = default;

VyrHalDolbyDapAef* VyrHalDolbyDapAef::instance() {
    return vyrhal::createOnce(mDolbyDapAef, mLockInstance, [] { return new VyrHalDolbyDapAef(); });
}

S32 VyrHalDolbyDapAef::setDolbyDapEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalDolbyDapAef::setDolbyDapTruDlgEnable(VYR_BOOL) {
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDolbyDapAef::setDolbyDapAVCThreshold(FLOAT) {
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDolbyDapAef::setDolbyDapAVCEnable(VYR_BOOL) {
    ALOGD("function: %s ,line %d\n", __func__, __LINE__);
    return 0;
}

S32 VyrHalDolbyDapAef::setDolbyDapParameter(VYR_MW_DOLBY_ADVANCED_SOUND_PARAMETER_DAP*) {
    return 0;
}

S32 VyrHalDolbyDapAef::setDolbyDapParameter(VYR_MW_DOLBY_ADVANCED_SOUND_PARAMETER_DAP_atmos*) {
    return 0;
}

S32 VyrHalDolbyDapAef::getDolbyDapEnable(VYR_BOOL*) {
    return 0;
}

VyrCommonDolbyDapAefInterface* vyrhalSocDolbyDapAef() {
    return VyrHalDolbyDapAef::instance();
}
