#ifndef VYRCOMMONLSADCBASE_H
#define VYRCOMMONLSADCBASE_H
// Low-speed ADC controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonLsadcInterface.h"

class VyrCommonLsadcBase : public VyrCommonLsadcInterface {
public:
    static constexpr const char* kDefaultTag = "Common_lsadc";

    VyrCommonLsadcBase();
    S32 setConfig(const VYR_MW_LSADC_Config_S* lsadcConfig) override;
    S32 getConfig(VYR_MW_LSADC_Config_S* lsadcConfig) override;
    S32 getValue(U32 channel, U32* value) override;
    ~VyrCommonLsadcBase() override;
};

#endif  // VYRCOMMONLSADCBASE_H
