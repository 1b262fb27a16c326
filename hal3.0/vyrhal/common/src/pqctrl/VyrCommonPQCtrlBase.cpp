#include "VyrCommonPQCtrlBase.h"

VyrCommonPQCtrlInterface::~VyrCommonPQCtrlInterface() = default;

VyrCommonPQCtrlBase::VyrCommonPQCtrlBase() = default;
VyrCommonPQCtrlBase::~VyrCommonPQCtrlBase() = default;
