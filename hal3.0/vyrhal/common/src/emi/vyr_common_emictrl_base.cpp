#include "VyrCommonEMICtrlBase.h"

#include "vyrhal_report.h"

VyrCommonEMICtrlInterface::~VyrCommonEMICtrlInterface() = default;

VyrCommonEMICtrlBase::VyrCommonEMICtrlBase() = default;
VyrCommonEMICtrlBase::~VyrCommonEMICtrlBase() = default;

S32 VyrCommonEMICtrlBase::setDdrSpreadEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setDdrSpreadRatio(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setDdrSpreadFreq(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setGMACEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setGMACSpreadEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setGMACSpreadRatio(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setGMACSpreadFreq(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonEMICtrlBase::setCIEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
