#ifndef VYRHALLSADC_H
#define VYRHALLSADC_H
// Low-speed ADC controller of the SoC: accepts every call and does nothing.
#include "VyrCommonLsadcBase.h"
#include "vyr_mw_mutex.h"

class VyrHalLsadc : public VyrCommonLsadcBase {
public:
    static VyrHalLsadc* instance();

    S32 setConfig(const VYR_MW_LSADC_Config_S* lsadcConfig) override;
    S32 getConfig(VYR_MW_LSADC_Config_S* lsadcConfig) override;
    S32 getValue(U32 channel, U32* value) override;
    ~VyrHalLsadc() override;

private:
    VyrHalLsadc();

    static VyrHalLsadc* mLsadc;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALLSADC_H
