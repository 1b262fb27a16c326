#include "VyrCommonCameraBase.h"

VyrCommonCameraInterface::~VyrCommonCameraInterface() = default;

VyrCommonCameraBase::VyrCommonCameraBase() = default;
VyrCommonCameraBase::~VyrCommonCameraBase() = default;
