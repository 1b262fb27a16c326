#ifndef VYRHALPLATFORMAEF_H
#define VYRHALPLATFORMAEF_H
// Platform virtual surround: the vendor surround at level 50 and the vendor
// volume leveller. SRS drives the same surround, so the last switch wins.
#include "VyrCommonPlatformAefBase.h"
#include "vyr_mw_mutex.h"

class VyrHalPlatformAef : public VyrCommonPlatformAefBase {
public:
    static VyrHalPlatformAef* instance();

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
    ~VyrHalPlatformAef() override;

    S32 setPlatformSurroundBassLevel(U32 level);
    S32 setPlatformSurroundTrebleLevel(U32 level);
    S32 setPlatformSurroundClarityDlgLevel(U32 level);
    S32 setPlatformSurroundLoudnessLevel(U32 level);

private:
    VyrHalPlatformAef();

    void* mPlatformAefOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalPlatformAef* mPlatformAef;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALPLATFORMAEF_H
