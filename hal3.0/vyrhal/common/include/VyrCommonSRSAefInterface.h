#ifndef VYRCOMMONSRSAEFINTERFACE_H
#define VYRCOMMONSRSAEFINTERFACE_H
// SRS sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSRSAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init(VYR_MW_AUDIO_PARAM_S audioParam) = 0;
    virtual S32 deInit() = 0;
    virtual S32 setSrsAefOption(VYR_AEF_OPTION_SRS_E srsOption) = 0;
    virtual S32 setSRSEnable(VYR_BOOL onoff) = 0;
    virtual S32 setTruBassEnable(VYR_BOOL onoff) = 0;
    virtual S32 setTruDlgEnable(VYR_BOOL onoff) = 0;
    virtual S32 setAVCThreshold(FLOAT level) = 0;
    virtual S32 setAVCEnable(VYR_BOOL onoff) = 0;
    virtual S32 setAVCGain(DOUBLE gain) = 0;
    virtual S32 setGEQ(U32 band, FLOAT gain) = 0;
    virtual S32 setAvCAttackTime(S32 utime) = 0;
    virtual S32 setAvCReleaseTime(S32 utime) = 0;
    virtual ~VyrCommonSRSAefInterface();
};

#endif  // VYRCOMMONSRSAEFINTERFACE_H
