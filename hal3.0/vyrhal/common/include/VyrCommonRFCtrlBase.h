#ifndef VYRCOMMONRFCTRLBASE_H
#define VYRCOMMONRFCTRLBASE_H
// RF control (tuner and SIF units) defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h); the open
// operations hand out one default tuner and SIF unit.
#include "VyrCommonRFCtrlInterface.h"
#include "VyrCommonSifUnitBase.h"
#include "VyrCommonTunerBase.h"

class VyrCommonRFCtrlBase : public VyrCommonRFCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_RFCtrl";

    VyrCommonRFCtrlBase();
    VyrCommonTunerInterface* openTuner(U32 id, VYR_BOOL open) override;
    S32 closeTuner(U32 id) override;
    VyrCommonSifUnitInterface* openSifUnit(U32 id, VYR_BOOL open) override;
    S32 closeSifUnit(U32 id) override;
    S32 getAtvSystem(VYR_MW_AUDSYS_E audSys, VYR_MW_CLRSYS_E clrSys, VYR_MW_ATV_SYSTEM_E& system) override;
    ~VyrCommonRFCtrlBase() override;

protected:
    // The default tuner and SIF unit, made on first use and handed out for
    // every number.
    VyrCommonTunerBase* pTunerBase = nullptr;
    VyrCommonSifUnitBase* pSifUnitBase = nullptr;
};

#endif  // VYRCOMMONRFCTRLBASE_H
