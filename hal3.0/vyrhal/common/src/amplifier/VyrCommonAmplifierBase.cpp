#include "VyrCommonAmplifierBase.h"

#include "vyrhal_report.h"

VyrCommonAmplifierInterface::~VyrCommonAmplifierInterface() = default;

VyrCommonAmplifierBase::VyrCommonAmplifierBase() = default;
VyrCommonAmplifierBase::~VyrCommonAmplifierBase() = default;

S32 VyrCommonAmplifierBase::AmpRegInit(VYR_BOOL, U8, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::setMute(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::getMute(VYR_BOOL* mute) {
    VYRHAL_CHECK_PTR(mute);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::setSubWooferEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::getSubWooferEnable(VYR_BOOL* pbSubWooferEnable) {
    VYRHAL_CHECK_PTR(pbSubWooferEnable);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::setSubWooferVol(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::getSubWooferVol(U32* volume) {
    VYRHAL_CHECK_PTR(volume);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::writeReg(U32, U32, U8*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonAmplifierBase::readReg(U32, U32, U8* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
