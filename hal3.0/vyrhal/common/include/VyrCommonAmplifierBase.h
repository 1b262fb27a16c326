#ifndef VYRCOMMONAMPLIFIERBASE_H
#define VYRCOMMONAMPLIFIERBASE_H
// Amplifier controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonAmplifierInterface.h"

class VyrCommonAmplifierBase : public VyrCommonAmplifierInterface {
public:
    static constexpr const char* kDefaultTag = "AmplifierBase";

    VyrCommonAmplifierBase();
    S32 AmpRegInit(VYR_BOOL init, U8 ampType, U32 panelIndex) override;
    S32 setMute(VYR_BOOL mute) override;
    S32 getMute(VYR_BOOL* mute) override;
    S32 setSubWooferEnable(VYR_BOOL bSubWooferEnable) override;
    S32 getSubWooferEnable(VYR_BOOL* pbSubWooferEnable) override;
    S32 setSubWooferVol(U32 volume) override;
    S32 getSubWooferVol(U32* volume) override;
    S32 writeReg(U32 regAddr, U32 byteSize, U8* value) override;
    S32 readReg(U32 regAddr, U32 byteSize, U8* value) override;
    ~VyrCommonAmplifierBase() override;
};

#endif  // VYRCOMMONAMPLIFIERBASE_H
