#include "VyrCommonLsadcBase.h"

#include "vyrhal_report.h"

VyrCommonLsadcInterface::~VyrCommonLsadcInterface() = default;

VyrCommonLsadcBase::VyrCommonLsadcBase() = default;
VyrCommonLsadcBase::~VyrCommonLsadcBase() = default;

S32 VyrCommonLsadcBase::setConfig(const VYR_MW_LSADC_Config_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonLsadcBase::getConfig(VYR_MW_LSADC_Config_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonLsadcBase::getValue(U32, U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
