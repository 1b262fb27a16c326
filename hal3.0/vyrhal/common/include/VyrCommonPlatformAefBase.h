#ifndef VYRCOMMONPLATFORMAEFBASE_H
#define VYRCOMMONPLATFORMAEFBASE_H
// Platform sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPlatformAefInterface.h"

class VyrCommonPlatformAefBase : public VyrCommonPlatformAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_PlatformAef";

    VyrCommonPlatformAefBase();
    S32 init() override;
    S32 deInit() override;
    S32 setPlatformAefEnable(VYR_BOOL onoff) override;
    S32 setPlatformSurroundEnable(VYR_BOOL onoff) override;
    S32 setPlatformSurroundBassEnable(VYR_BOOL onoff) override;
    S32 setPlatformSurroundTrebleEnable(VYR_BOOL onoff) override;
    S32 setPlatformSurroundClarityDlgEnable(VYR_BOOL onoff) override;
    S32 setPlatformSurroundLoudnessEnable(VYR_BOOL onoff) override;
    S32 setAudioWallMode(VYR_BOOL onoff) override;
    S32 setPlatFormVirtualAVCEnable(VYR_BOOL onoff) override;
    ~VyrCommonPlatformAefBase() override;
};

#endif  // VYRCOMMONPLATFORMAEFBASE_H
