#include "VyrCommonCameraBase.h"

#include "vyrhal_report.h"

VyrCommonCameraInterface::~VyrCommonCameraInterface() = default;

VyrCommonCameraBase::VyrCommonCameraBase() = default;
VyrCommonCameraBase::~VyrCommonCameraBase() = default;

S32 VyrCommonCameraBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCameraBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCameraBase::PtzCameraInterfaceInit(CHAR* PtzSerialName) {
    VYRHAL_CHECK_PTR(PtzSerialName);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCameraBase::PtzCameraInterface(int, int, int, int) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
