#include "VyrCommonVideoCtrlBase.h"

VyrCommonVideoCtrlInterface::~VyrCommonVideoCtrlInterface() = default;

VyrCommonVideoCtrlBase::VyrCommonVideoCtrlBase() = default;
VyrCommonVideoCtrlBase::~VyrCommonVideoCtrlBase() = default;
