#ifndef VYRCOMMONAMPLIFIERINTERFACE_H
#define VYRCOMMONAMPLIFIERINTERFACE_H
// Amplifier controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonAmplifierInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 AmpRegInit(VYR_BOOL init, U8 ampType, U32 panelIndex) = 0;
    virtual S32 setMute(VYR_BOOL mute) = 0;
    virtual S32 getMute(VYR_BOOL* mute) = 0;
    virtual S32 setSubWooferEnable(VYR_BOOL bSubWooferEnable) = 0;
    virtual S32 getSubWooferEnable(VYR_BOOL* pbSubWooferEnable) = 0;
    virtual S32 setSubWooferVol(U32 volume) = 0;
    virtual S32 getSubWooferVol(U32* volume) = 0;
    virtual S32 writeReg(U32 regAddr, U32 byteSize, U8* value) = 0;
    virtual S32 readReg(U32 regAddr, U32 byteSize, U8* value) = 0;
    virtual ~VyrCommonAmplifierInterface();
};

#endif  // VYRCOMMONAMPLIFIERINTERFACE_H
