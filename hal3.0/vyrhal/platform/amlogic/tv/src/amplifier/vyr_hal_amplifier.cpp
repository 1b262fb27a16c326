// The amplifier controller object and its operations without effect on this
// platform; the subwoofer lives in amplifier_subwoofer.cpp.
#include "VyrHalAmplifier.h"

#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"

VyrHalAmplifier* VyrHalAmplifier::mAmplifier = nullptr;
VyrMutex VyrHalAmplifier::mLockInstance;

VyrHalAmplifier::VyrHalAmplifier() = default;
VyrHalAmplifier::~VyrHalAmplifier() = default;

VyrHalAmplifier* VyrHalAmplifier::instance() {
    Autolock lock(mLockInstance);
    if (mAmplifier == nullptr) {
        mAmplifier = new VyrHalAmplifier();
    }
    return mAmplifier;
}

S32 VyrHalAmplifier::setMute(VYR_BOOL) {
    return 0;
}

S32 VyrHalAmplifier::getMute(VYR_BOOL* mute) {
    VYRHAL_CHECK_PTR(mute);
    *mute = VYR_FALSE;
    return 0;
}

S32 VyrHalAmplifier::setSubWooferEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalAmplifier::getSubWooferEnable(VYR_BOOL* pbSubWooferEnable) {
    VYRHAL_CHECK_PTR(pbSubWooferEnable);
    *pbSubWooferEnable = VYR_FALSE;
    return 0;
}

S32 VyrHalAmplifier::getSubWooferVol(U32* volume) {
    VYRHAL_CHECK_PTR(volume);
    *volume = static_cast<U32>(subWooferVolume);
    return 0;
}

S32 VyrHalAmplifier::writeReg(U32, U32, U8*) {
    return 0;
}

S32 VyrHalAmplifier::readReg(U32, U32, U8* value) {
    VYRHAL_CHECK_PTR(value);
    value[0] = 0;
    return 0;
}

VyrCommonAmplifierInterface* vyrhalSocAmplifier() {
    return VyrHalAmplifier::instance();
}
