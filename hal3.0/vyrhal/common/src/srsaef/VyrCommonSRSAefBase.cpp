#include "VyrCommonSRSAefBase.h"

#include "vyrhal_report.h"

VyrCommonSRSAefInterface::~VyrCommonSRSAefInterface() = default;

VyrCommonSRSAefBase::VyrCommonSRSAefBase() = default;
VyrCommonSRSAefBase::~VyrCommonSRSAefBase() = default;

S32 VyrCommonSRSAefBase::init(VYR_MW_AUDIO_PARAM_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setSrsAefOption(VYR_AEF_OPTION_SRS_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setSRSEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setTruBassEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setTruDlgEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setAVCThreshold(FLOAT) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setAVCEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setAVCGain(DOUBLE) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setGEQ(U32, FLOAT) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setAvCAttackTime(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonSRSAefBase::setAvCReleaseTime(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
