#ifndef VYRHALDOLBYDAPAEF_H
#define VYRHALDOLBYDAPAEF_H
// Dolby audio processing: this SoC has none; the switches are accepted.
#include "VyrCommonDolbyDapAefBase.h"
#include "vyr_mw_mutex.h"

class VyrHalDolbyDapAef : public VyrCommonDolbyDapAefBase {
public:
    static VyrHalDolbyDapAef* instance();

    S32 setDolbyDapEnable(VYR_BOOL bEnable) override;
    S32 setDolbyDapTruDlgEnable(VYR_BOOL onoff) override;
    S32 setDolbyDapAVCThreshold(FLOAT level) override;
    S32 setDolbyDapAVCEnable(VYR_BOOL onoff) override;
    ~VyrHalDolbyDapAef() override;

    S32 setDolbyDapParameter(VYR_MW_DOLBY_ADVANCED_SOUND_PARAMETER_DAP* pstDolbyDapPara);
    S32 setDolbyDapParameter(VYR_MW_DOLBY_ADVANCED_SOUND_PARAMETER_DAP_atmos* pstDolbyDapPara);
    S32 getDolbyDapEnable(VYR_BOOL* bEnable);

private:
    VyrHalDolbyDapAef();

    void* mDolbyDapOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalDolbyDapAef* mDolbyDapAef;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALDOLBYDAPAEF_H
