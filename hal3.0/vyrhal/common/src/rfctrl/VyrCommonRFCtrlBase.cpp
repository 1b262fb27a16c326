#include "VyrCommonRFCtrlBase.h"

#include <new>

#include "vyrhal_report.h"

VyrCommonRFCtrlInterface::~VyrCommonRFCtrlInterface() = default;

VyrCommonRFCtrlBase::VyrCommonRFCtrlBase() = default;
VyrCommonRFCtrlBase::~VyrCommonRFCtrlBase() {
    delete pTunerBase;
    delete pSifUnitBase;
}

VyrCommonTunerInterface* VyrCommonRFCtrlBase::openTuner(U32, VYR_BOOL) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (pTunerBase == nullptr) {
        pTunerBase = new (std::nothrow) VyrCommonTunerBase();
    }
    return pTunerBase;
}

S32 VyrCommonRFCtrlBase::closeTuner(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

VyrCommonSifUnitInterface* VyrCommonRFCtrlBase::openSifUnit(U32, VYR_BOOL) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (pSifUnitBase == nullptr) {
        pSifUnitBase = new (std::nothrow) VyrCommonSifUnitBase();
    }
    return pSifUnitBase;
}

S32 VyrCommonRFCtrlBase::closeSifUnit(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonRFCtrlBase::getAtvSystem(VYR_MW_AUDSYS_E, VYR_MW_CLRSYS_E, VYR_MW_ATV_SYSTEM_E&) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
