#ifndef VYRCOMMONDOLBYDAPAEFBASE_H
#define VYRCOMMONDOLBYDAPAEFBASE_H
// Dolby audio processing effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonDolbyDapAefInterface.h"

class VyrCommonDolbyDapAefBase : public VyrCommonDolbyDapAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Dolbydap";

    VyrCommonDolbyDapAefBase();
    S32 setDolbyDapMode(VYR_MW_SNDMODE_E mode) override;
    S32 setDolbyDapEnable(VYR_BOOL bEnable) override;
    S32 setDolbyDapTruDlgEnable(VYR_BOOL onoff) override;
    S32 setDolbyDAPGEQ(VYR_MW_EQ_ATTR_S geqAttr) override;
    S32 setDolbyDapAVCThreshold(FLOAT level) override;
    S32 setDolbyDapAVCEnable(VYR_BOOL onoff) override;
    S32 setDolbyDAP(VYR_MW_NONSTAND_TPYE_E type, S32 value) override;
    S32 getDolbyDAP(VYR_MW_NONSTAND_TPYE_E type, S32* value) override;
    S32 notifyPlatformSpeakerOutput(VYR_MW_SPEAKER_E speaker) override;
    ~VyrCommonDolbyDapAefBase() override;
};

#endif  // VYRCOMMONDOLBYDAPAEFBASE_H
