#ifndef VYRHALGEQAEF_H
#define VYRHALGEQAEF_H
// Graphic EQ of the SoC: five band gains, each cut to a signed byte, sent to
// the vendor EQ as a whole.
#include "VyrCommonGEQAefBase.h"
#include "vyr_mw_mutex.h"

class VyrHalGEQAef : public VyrCommonGEQAefBase {
public:
    static VyrHalGEQAef* instance();

    S32 init() override;
    S32 deInit() override;
    S32 setGEQEnable(VYR_BOOL onoff) override;
    S32 setGEQAttr(VYR_MW_EQ_ATTR_S enGEQAttr) override;
    ~VyrHalGEQAef() override;

    S32 getGEQEnable(VYR_BOOL* onoff);
    S32 getGEQAttr(VYR_MW_EQ_ATTR_S* enGEQAttr);
    // -1 for a band of 5 or more.
    S32 setGeqGain(U32 u32Band, S32 s32Gain);
    S32 getGeqGain(U32 u32Band, S32* s32Gain);

private:
    VyrHalGEQAef();

    void* mGEQOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalGEQAef* mGEQAef;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALGEQAEF_H
