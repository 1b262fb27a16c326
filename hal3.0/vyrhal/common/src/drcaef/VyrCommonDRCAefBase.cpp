#include "VyrCommonDRCAefBase.h"

#include "vyrhal_report.h"

VyrCommonDRCAefInterface::~VyrCommonDRCAefInterface() = default;

VyrCommonDRCAefBase::VyrCommonDRCAefBase() = default;
VyrCommonDRCAefBase::~VyrCommonDRCAefBase() = default;

S32 VyrCommonDRCAefBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDRCAefBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDRCAefBase::setDRCEnable(VYR_MW_SND_OUTPORT_E, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonDRCAefBase::setDRCAttr(VYR_MW_SND_OUTPORT_E, VYR_MW_SND_DRC_ATTR_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
