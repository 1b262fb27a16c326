#ifndef VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
#define VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
// Socionext Forteart sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSocionextForteartAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setAefEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundBassEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundBassLevel(U32 level) = 0;
    virtual S32 setSurroundTrebleEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundTrebleLevel(U32 level) = 0;
    virtual S32 setSurroundClarityDlgEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundClarityDlgLevel(U32 level) = 0;
    virtual S32 setSurroundLoudnessEnable(VYR_BOOL onoff) = 0;
    virtual S32 setSurroundLoudnessLevel(U32 level) = 0;
    virtual S32 setAudioWallMode(VYR_BOOL onoff) = 0;
    virtual S32 setAVCEnable(VYR_BOOL onoff) = 0;
    virtual ~VyrCommonSocionextForteartAefInterface();
};

#endif  // VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
