#include "VyrCommonDolbyDapAefBase.h"

#include "vyrhal_report.h"

VyrCommonDolbyDapAefInterface::~VyrCommonDolbyDapAefInterface() = default;

VyrCommonDolbyDapAefBase::VyrCommonDolbyDapAefBase() = default;
VyrCommonDolbyDapAefBase::~VyrCommonDolbyDapAefBase() = default;

S32 VyrCommonDolbyDapAefBase::setDolbyDapMode(VYR_MW_SNDMODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDapEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDapTruDlgEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDAPGEQ(VYR_MW_EQ_ATTR_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDapAVCThreshold(FLOAT) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDapAVCEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::setDolbyDAP(VYR_MW_NONSTAND_TPYE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::getDolbyDAP(VYR_MW_NONSTAND_TPYE_E, S32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDolbyDapAefBase::notifyPlatformSpeakerOutput(VYR_MW_SPEAKER_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
