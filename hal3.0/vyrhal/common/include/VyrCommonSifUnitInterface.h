#ifndef VYRCOMMONSIFUNITINTERFACE_H
#define VYRCOMMONSIFUNITINTERFACE_H
// Analogue sound (SIF) unit: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSifUnitInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonSifUnitInterface();

    virtual S32 open(const VYR_MW_SIF_OPENPARMS_S* openParms) = 0;
    virtual S32 close() = 0;
    virtual S32 start() = 0;
    virtual S32 stop() = 0;
    virtual S32 setAttr(const VYR_MW_SIF_ATTR_S* attr) = 0;
    virtual S32 getDefAttr(VYR_MW_SIF_ATTR_S* attr) = 0;
    virtual S32 getAttr(VYR_MW_SIF_ATTR_S* attr) = 0;
    virtual S32 setStandard(VYR_MW_AUDSYS_E standard) = 0;
    virtual S32 getStandard(VYR_MW_AUDSYS_E* standard) = 0;
    virtual S32 autoStandardDetect(VYR_MW_SIF_SYSCTL_E sysCtl) = 0;
    virtual S32 isDetectComplete() = 0;
    virtual S32 getDetectStandard(VYR_MW_AUDSYS_E* standard) = 0;
    virtual S32 setSndMode(VYR_MW_SIF_OUTMODE_E mode) = 0;
    virtual S32 getSndMode(Array<VYR_MW_SIF_OUTMODE_E>* modes) = 0;
    virtual S32 getOutMode(VYR_MW_SIF_OUTMODE_E* mode) = 0;
    virtual S32 getSSoundMode(VYR_MW_SIF_AAOS_MODE_E* mode) = 0;
    virtual S32 setOverDeviation(VYR_MW_SIF_OVER_DEVIATION_E deviation) = 0;
    virtual S32 setImageShake(U8 shake) = 0;
    virtual S32 setCarriShift(U32 shift) = 0;
};

#endif  // VYRCOMMONSIFUNITINTERFACE_H
