#include "VyrCommonPlatformAefBase.h"

#include "vyrhal_report.h"

VyrCommonPlatformAefInterface::~VyrCommonPlatformAefInterface() = default;

VyrCommonPlatformAefBase::VyrCommonPlatformAefBase() = default;
VyrCommonPlatformAefBase::~VyrCommonPlatformAefBase() = default;

S32 VyrCommonPlatformAefBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformAefEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformSurroundEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformSurroundBassEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformSurroundTrebleEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformSurroundClarityDlgEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatformSurroundLoudnessEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setAudioWallMode(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPlatformAefBase::setPlatFormVirtualAVCEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
