#ifndef VYRCOMMONSRSAEFBASE_H
#define VYRCOMMONSRSAEFBASE_H
// SRS sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonSRSAefInterface.h"

class VyrCommonSRSAefBase : public VyrCommonSRSAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_SrsAef";

    VyrCommonSRSAefBase();
    S32 init(VYR_MW_AUDIO_PARAM_S audioParam) override;
    S32 deInit() override;
    S32 setSrsAefOption(VYR_AEF_OPTION_SRS_E srsOption) override;
    S32 setSRSEnable(VYR_BOOL onoff) override;
    S32 setTruBassEnable(VYR_BOOL onoff) override;
    S32 setTruDlgEnable(VYR_BOOL onoff) override;
    S32 setAVCThreshold(FLOAT level) override;
    S32 setAVCEnable(VYR_BOOL onoff) override;
    S32 setAVCGain(DOUBLE gain) override;
    S32 setGEQ(U32 band, FLOAT gain) override;
    S32 setAvCAttackTime(S32 utime) override;
    S32 setAvCReleaseTime(S32 utime) override;
    ~VyrCommonSRSAefBase() override;
};

#endif  // VYRCOMMONSRSAEFBASE_H
