#include "VyrCommonRFCtrlBase.h"

VyrCommonRFCtrlInterface::~VyrCommonRFCtrlInterface() = default;

VyrCommonRFCtrlBase::VyrCommonRFCtrlBase() = default;
VyrCommonRFCtrlBase::~VyrCommonRFCtrlBase() = default;
