#include "VyrCommonPEQAefBase.h"

#include "vyrhal_report.h"

VyrCommonPEQAefInterface::~VyrCommonPEQAefInterface() = default;

VyrCommonPEQAefBase::VyrCommonPEQAefBase() = default;
VyrCommonPEQAefBase::~VyrCommonPEQAefBase() = default;

S32 VyrCommonPEQAefBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPEQAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPEQAefBase::setPEQEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPEQAefBase::setPEQAttr(VYR_MW_SND_PEQ_ATTR_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPEQAefBase::setHPFEnable(VYR_BOOL onoff) {
    vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,onoff=%d\n\n", kDefaultTag, __func__, __LINE__,
                      onoff);
    return -2;
}
