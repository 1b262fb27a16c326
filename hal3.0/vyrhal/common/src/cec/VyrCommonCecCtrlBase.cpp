#include "VyrCommonCecCtrlBase.h"

VyrCommonCecCtrlInterface::~VyrCommonCecCtrlInterface() = default;

VyrCommonCecCtrlBase::VyrCommonCecCtrlBase() = default;
VyrCommonCecCtrlBase::~VyrCommonCecCtrlBase() = default;
