#ifndef VYRCOMMONPLATFORMAEFINTERFACE_H
#define VYRCOMMONPLATFORMAEFINTERFACE_H
// Platform sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPlatformAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setPlatformAefEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPlatformSurroundEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPlatformSurroundBassEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPlatformSurroundTrebleEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPlatformSurroundClarityDlgEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPlatformSurroundLoudnessEnable(VYR_BOOL onoff) = 0;
    virtual S32 setAudioWallMode(VYR_BOOL onoff) = 0;
    virtual S32 setPlatFormVirtualAVCEnable(VYR_BOOL onoff) = 0;
    virtual ~VyrCommonPlatformAefInterface();
};

#endif  // VYRCOMMONPLATFORMAEFINTERFACE_H
