#include "VyrCommonEMICtrlBase.h"

VyrCommonEMICtrlInterface::~VyrCommonEMICtrlInterface() = default;

VyrCommonEMICtrlBase::VyrCommonEMICtrlBase() = default;
VyrCommonEMICtrlBase::~VyrCommonEMICtrlBase() = default;
