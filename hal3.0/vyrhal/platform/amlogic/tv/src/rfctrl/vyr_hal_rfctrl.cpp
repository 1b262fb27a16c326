#include "VyrHalRFCtrl.h"

#include <log/log.h>
#include <new>

#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@rfctrl"

#define RF_LOG() ALOGI("aml rfctrl function: %s ,line %d ", __func__, __LINE__)

VyrHalRFCtrl* VyrHalRFCtrl::mObject = nullptr;
VyrMutex VyrHalRFCtrl::mLockObject;

VyrHalRFCtrl::VyrHalRFCtrl() = default;

// The tuners and SIF units stay with whoever still holds them.
VyrHalRFCtrl::~VyrHalRFCtrl() {
    mTuner.clear();
    mSifUnit.clear();
}

VyrHalRFCtrl* VyrHalRFCtrl::instance() {
    Autolock hold(mLockObject);
    if (mObject == nullptr) {
        mObject = new VyrHalRFCtrl();
    }
    return mObject;
}

VyrCommonRFCtrlInterface* vyrhalSocRFCtrl() {
    return VyrHalRFCtrl::instance();
}

VyrCommonTunerInterface* VyrHalRFCtrl::openTuner(U32 id, VYR_BOOL open) {
    auto it = mTuner.find(id);
    if (it != mTuner.end()) {
        RF_LOG();
        return it->second;
    }
    ALOGI("insert new  VyrHalTuner\n");
    auto* tuner = new (std::nothrow) VyrHalTuner(id);
    if (tuner == nullptr) {
        return nullptr;
    }
    mTuner[id] = tuner;
    if (open != 0) {
        tuner->open();
    }
    return tuner;
}

S32 VyrHalRFCtrl::closeTuner(U32 id) {
    auto it = mTuner.find(id);
    if (it == mTuner.end()) {
        return -1;
    }
    it->second->close();
    delete it->second;
    mTuner.erase(it);
    RF_LOG();
    return 0;
}

VyrCommonSifUnitInterface* VyrHalRFCtrl::openSifUnit(U32 id, VYR_BOOL) {
    auto it = mSifUnit.find(id);
    if (it != mSifUnit.end()) {
        return it->second;
    }
    auto* unit = new (std::nothrow) VyrHalSifUnit(id);
    if (unit == nullptr) {
        return nullptr;
    }
    mSifUnit[id] = unit;
    return unit;
}

S32 VyrHalRFCtrl::closeSifUnit(U32 id) {
    auto it = mSifUnit.find(id);
    if (it == mSifUnit.end()) {
        return -1;
    }
    it->second->stop();
    it->second->close();
    delete it->second;
    mSifUnit.erase(it);
    return 0;
}

S32 VyrHalRFCtrl::getAtvSystem(VYR_MW_AUDSYS_E audSys, VYR_MW_CLRSYS_E clrSys, VYR_MW_ATV_SYSTEM_E& system) {
    // Columns: BG group, I, DK group, L, M group, anything else.
    int column;
    switch (audSys) {
        case VYR_MW_AUDSYS_BG:
        case VYR_MW_AUDSYS_BG_A2:
        case VYR_MW_AUDSYS_BG_NICAM:
            column = 0;
            break;
        case VYR_MW_AUDSYS_I:
            column = 1;
            break;
        case VYR_MW_AUDSYS_DK:
        case VYR_MW_AUDSYS_DK1_A2:
        case VYR_MW_AUDSYS_DK2_A2:
        case VYR_MW_AUDSYS_DK3_A2:
        case VYR_MW_AUDSYS_DK_NICAM:
            column = 2;
            break;
        case VYR_MW_AUDSYS_L:
            column = 3;
            break;
        case VYR_MW_AUDSYS_M:
        case VYR_MW_AUDSYS_M_BTSC:
        case VYR_MW_AUDSYS_M_A2:
        case VYR_MW_AUDSYS_M_EIA_J:
            column = 4;
            break;
        default:
            column = 5;
            break;
    }
    static const VYR_MW_ATV_SYSTEM_E kPal[] = {VYR_MW_ATV_SYSTEM_PAL_BG, VYR_MW_ATV_SYSTEM_PAL_I,
                                               VYR_MW_ATV_SYSTEM_PAL_DK, VYR_MW_ATV_SYSTEM_PAL_DK,
                                               VYR_MW_ATV_SYSTEM_PAL_M,  VYR_MW_ATV_SYSTEM_PAL_DK};
    static const VYR_MW_ATV_SYSTEM_E kNtsc[] = {VYR_MW_ATV_SYSTEM_NTSC_M, VYR_MW_ATV_SYSTEM_NTSC_I,
                                                VYR_MW_ATV_SYSTEM_NTSC_M, VYR_MW_ATV_SYSTEM_NTSC_M,
                                                VYR_MW_ATV_SYSTEM_NTSC_M, VYR_MW_ATV_SYSTEM_NTSC_M};
    static const VYR_MW_ATV_SYSTEM_E kSecam[] = {VYR_MW_ATV_SYSTEM_SECAM_BG, VYR_MW_ATV_SYSTEM_SECAM_LL,
                                                 VYR_MW_ATV_SYSTEM_SECAM_DK, VYR_MW_ATV_SYSTEM_SECAM_L_PRIME,
                                                 VYR_MW_ATV_SYSTEM_SECAM_LL, VYR_MW_ATV_SYSTEM_SECAM_LL};
    switch (clrSys) {
        case VYR_MW_CLRSYS_PAL:
            system = kPal[column];
            break;
        case VYR_MW_CLRSYS_NTSC:
            system = kNtsc[column];
            break;
        case VYR_MW_CLRSYS_SECAM:
            system = kSecam[column];
            break;
        case VYR_MW_CLRSYS_PAL_M:
            system = VYR_MW_ATV_SYSTEM_NTSC_M;
            break;
        case VYR_MW_CLRSYS_PAL_N:
            system = VYR_MW_ATV_SYSTEM_PAL_N;
            break;
        default:
            system = VYR_MW_ATV_SYSTEM_PAL_DK;
            break;
    }
    RF_LOG();
    return 0;
}
