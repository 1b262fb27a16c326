#ifndef VYRCOMMONLSADCINTERFACE_H
#define VYRCOMMONLSADCINTERFACE_H
// Low-speed ADC controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonLsadcInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 setConfig(const VYR_MW_LSADC_Config_S* lsadcConfig) = 0;
    virtual S32 getConfig(VYR_MW_LSADC_Config_S* lsadcConfig) = 0;
    virtual S32 getValue(U32 channel, U32* value) = 0;
    virtual ~VyrCommonLsadcInterface();
};

#endif  // VYRCOMMONLSADCINTERFACE_H
