#ifndef VYRHALRFCTRL_H
#define VYRHALRFCTRL_H
// RF control of the SoC: opens, keeps and closes one tuner and one SIF unit
// per number, and maps colour and sound systems to an analogue TV system.
#include <map>

#include "VyrCommonRFCtrlBase.h"
#include "VyrHalSifUnit.h"
#include "VyrHalTuner.h"
#include "vyr_mw_mutex.h"

class VyrHalRFCtrl : public VyrCommonRFCtrlBase {
public:
    static VyrHalRFCtrl* instance();

    VyrCommonTunerInterface* openTuner(U32 id, VYR_BOOL open) override;
    S32 closeTuner(U32 id) override;
    VyrCommonSifUnitInterface* openSifUnit(U32 id, VYR_BOOL open) override;
    S32 closeSifUnit(U32 id) override;
    S32 getAtvSystem(VYR_MW_AUDSYS_E audSys, VYR_MW_CLRSYS_E clrSys, VYR_MW_ATV_SYSTEM_E& system) override;
    ~VyrHalRFCtrl() override;

private:
    VyrHalRFCtrl();

    // Called from the middleware's one tuning thread: not locked.
    std::map<U32, VyrHalTuner*> mTuner;
    std::map<U32, VyrHalSifUnit*> mSifUnit;

    static VyrHalRFCtrl* mObject;
    static VyrMutex mLockObject;
};

#endif  // VYRHALRFCTRL_H
