#include "VyrCommonGEQAefBase.h"

#include "vyrhal_report.h"

VyrCommonGEQAefInterface::~VyrCommonGEQAefInterface() = default;

VyrCommonGEQAefBase::VyrCommonGEQAefBase() = default;
VyrCommonGEQAefBase::~VyrCommonGEQAefBase() = default;

S32 VyrCommonGEQAefBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonGEQAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonGEQAefBase::setGEQEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonGEQAefBase::setGEQAttr(VYR_MW_EQ_ATTR_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
