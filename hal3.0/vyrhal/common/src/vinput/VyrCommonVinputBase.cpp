#include "VyrCommonVinputBase.h"

#include "vyrhal_report.h"

VyrCommonVinputInterface::~VyrCommonVinputInterface() = default;

VyrCommonVinputBase::VyrCommonVinputBase() = default;
VyrCommonVinputBase::~VyrCommonVinputBase() = default;

S32 VyrCommonVinputBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVinputBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVinputBase::reportKeyEvent(int, int) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonVinputBase::reportMouseState(int, int, int) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
