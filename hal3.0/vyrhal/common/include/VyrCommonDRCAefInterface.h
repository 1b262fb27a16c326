#ifndef VYRCOMMONDRCAEFINTERFACE_H
#define VYRCOMMONDRCAEFINTERFACE_H
// Dynamic range control effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonDRCAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setDRCEnable(VYR_MW_SND_OUTPORT_E enPort, VYR_BOOL onoff) = 0;
    virtual S32 setDRCAttr(VYR_MW_SND_OUTPORT_E enPort, VYR_MW_SND_DRC_ATTR_S stDrcAttr) = 0;
    virtual ~VyrCommonDRCAefInterface();
};

#endif  // VYRCOMMONDRCAEFINTERFACE_H
