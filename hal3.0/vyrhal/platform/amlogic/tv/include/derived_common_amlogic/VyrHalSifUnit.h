#ifndef VYRHALSIFUNIT_H
#define VYRHALSIFUNIT_H
// One analogue sound unit: only the broadcast sound standard is detected (from
// the parameters the front end reports); the other settings are accepted.
#include "VyrCommonSifUnitBase.h"

class VyrHalSifUnit : public VyrCommonSifUnitBase {
public:
    explicit VyrHalSifUnit(U32 sifId);
    ~VyrHalSifUnit() override;

    S32 open(const VYR_MW_SIF_OPENPARMS_S* openParms) override;
    S32 close() override;
    S32 start() override;
    S32 stop() override;
    S32 setAttr(const VYR_MW_SIF_ATTR_S* attr) override;
    S32 getDefAttr(VYR_MW_SIF_ATTR_S* attr) override;
    S32 getAttr(VYR_MW_SIF_ATTR_S* attr) override;
    S32 setStandard(VYR_MW_AUDSYS_E standard) override;
    S32 getStandard(VYR_MW_AUDSYS_E* standard) override;
    S32 autoStandardDetect(VYR_MW_SIF_SYSCTL_E sysCtl) override;
    S32 isDetectComplete() override;
    S32 getDetectStandard(VYR_MW_AUDSYS_E* standard) override;
    S32 setSndMode(VYR_MW_SIF_OUTMODE_E mode) override;
    S32 getSndMode(Array<VYR_MW_SIF_OUTMODE_E>* modes) override;
    S32 getOutMode(VYR_MW_SIF_OUTMODE_E* mode) override;
    S32 getSSoundMode(VYR_MW_SIF_AAOS_MODE_E* mode) override;
    S32 setOverDeviation(VYR_MW_SIF_OVER_DEVIATION_E deviation) override;
    S32 setCarriShift(U32 shift) override;

private:
    U32 mSifId;
};

#endif  // VYRHALSIFUNIT_H
