#ifndef VYRCOMMONDOLBYDAPAEFINTERFACE_H
#define VYRCOMMONDOLBYDAPAEFINTERFACE_H
// Dolby audio processing effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonDolbyDapAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 setDolbyDapMode(VYR_MW_SNDMODE_E mode) = 0;
    virtual S32 setDolbyDapEnable(VYR_BOOL bEnable) = 0;
    virtual S32 setDolbyDapTruDlgEnable(VYR_BOOL onoff) = 0;
    virtual S32 setDolbyDAPGEQ(VYR_MW_EQ_ATTR_S geqAttr) = 0;
    virtual S32 setDolbyDapAVCThreshold(FLOAT level) = 0;
    virtual S32 setDolbyDapAVCEnable(VYR_BOOL onoff) = 0;
    virtual S32 setDolbyDAP(VYR_MW_NONSTAND_TPYE_E type, S32 value) = 0;
    virtual S32 getDolbyDAP(VYR_MW_NONSTAND_TPYE_E type, S32* value) = 0;
    virtual S32 notifyPlatformSpeakerOutput(VYR_MW_SPEAKER_E speaker) = 0;
    virtual ~VyrCommonDolbyDapAefInterface();
};

#endif  // VYRCOMMONDOLBYDAPAEFINTERFACE_H
