#include "VyrCommonDevCtrlBase.h"

VyrCommonDevCtrlInterface::~VyrCommonDevCtrlInterface() = default;

VyrCommonDevCtrlBase::VyrCommonDevCtrlBase() = default;
VyrCommonDevCtrlBase::~VyrCommonDevCtrlBase() = default;
