#include "VyrHalEMICtrl.h"

#include <log/log.h>

#include "vyrhal_soc_objects.h"
#include "vyrsoc/panel.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@EMICtrl"

VyrHalEMICtrl* VyrHalEMICtrl::mEMICtrl = nullptr;
VyrMutex VyrHalEMICtrl::mLockInstance;

VyrHalEMICtrl::VyrHalEMICtrl() = default;
VyrHalEMICtrl::~VyrHalEMICtrl() = default;

VyrHalEMICtrl* VyrHalEMICtrl::instance() {
    Autolock lock(mLockInstance);
    if (mEMICtrl == nullptr) {
        mEMICtrl = new VyrHalEMICtrl();
    }
    return mEMICtrl;
}

VyrCommonEMICtrlInterface* vyrhalSocEMICtrl() {
    return VyrHalEMICtrl::instance();
}

// The flag is the ratio: off is ratio 0, on the smallest spread.
S32 VyrHalEMICtrl::setDdrSpreadEnable(VYR_BOOL onOff) {
    ALOGD("%s, onoff:%d", __func__, onOff);
    return AML_HAL_ENERGY_setDdrSpreadRatio(onOff);
}

S32 VyrHalEMICtrl::setDdrSpreadRatio(U32 ratio) {
    ALOGD("%s, ratio:%d", __func__, ratio);
    AML_HAL_ENERGY_setDdrSpreadRatio(static_cast<int>(ratio));
    return 0;
}

S32 VyrHalEMICtrl::setDdrSpreadFreq(U32) {
    return 0;
}
S32 VyrHalEMICtrl::setGMACEnable(VYR_BOOL) {
    return 0;
}
S32 VyrHalEMICtrl::setGMACSpreadEnable(VYR_BOOL) {
    return 0;
}
S32 VyrHalEMICtrl::setGMACSpreadRatio(U32) {
    return 0;
}
S32 VyrHalEMICtrl::setGMACSpreadFreq(U32) {
    return 0;
}
S32 VyrHalEMICtrl::setCIEnable(VYR_BOOL) {
    return 0;
}
