#ifndef VYRCOMMONRFCTRLINTERFACE_H
#define VYRCOMMONRFCTRLINTERFACE_H
// RF control (tuner and SIF units): the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonTunerInterface;
class VyrCommonSifUnitInterface;

class VyrCommonRFCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual VyrCommonTunerInterface* openTuner(U32 id, VYR_BOOL open) = 0;
    virtual S32 closeTuner(U32 id) = 0;
    virtual VyrCommonSifUnitInterface* openSifUnit(U32 id, VYR_BOOL open) = 0;
    virtual S32 closeSifUnit(U32 id) = 0;
    virtual S32 getAtvSystem(VYR_MW_AUDSYS_E audSys, VYR_MW_CLRSYS_E clrSys, VYR_MW_ATV_SYSTEM_E& system) = 0;
    virtual ~VyrCommonRFCtrlInterface();
};

#endif  // VYRCOMMONRFCTRLINTERFACE_H
