#ifndef VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
#define VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
// Socionext Forteart sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonSocionextForteartAefInterface.h"

class VyrCommonSocionextForteartAefBase : public VyrCommonSocionextForteartAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_SocionextForteartAef";

    VyrCommonSocionextForteartAefBase();
    S32 init() override;
    S32 deInit() override;
    S32 setAefEnable(VYR_BOOL onoff) override;
    S32 setSurroundEnable(VYR_BOOL onoff) override;
    S32 setSurroundBassEnable(VYR_BOOL onoff) override;
    S32 setSurroundBassLevel(U32 level) override;
    S32 setSurroundTrebleEnable(VYR_BOOL onoff) override;
    S32 setSurroundTrebleLevel(U32 level) override;
    S32 setSurroundClarityDlgEnable(VYR_BOOL onoff) override;
    S32 setSurroundClarityDlgLevel(U32 level) override;
    S32 setSurroundLoudnessEnable(VYR_BOOL onoff) override;
    S32 setSurroundLoudnessLevel(U32 level) override;
    S32 setAudioWallMode(VYR_BOOL onoff) override;
    S32 setAVCEnable(VYR_BOOL onoff) override;
    ~VyrCommonSocionextForteartAefBase() override;
};

#endif  // VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
