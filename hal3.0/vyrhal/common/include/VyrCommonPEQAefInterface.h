#ifndef VYRCOMMONPEQAEFINTERFACE_H
#define VYRCOMMONPEQAEFINTERFACE_H
// Parametric equaliser effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPEQAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setPEQEnable(VYR_BOOL onoff) = 0;
    virtual S32 setPEQAttr(VYR_MW_SND_PEQ_ATTR_S PEQAttr) = 0;
    virtual S32 setHPFEnable(VYR_BOOL onoff) = 0;
    virtual ~VyrCommonPEQAefInterface();
};

#endif  // VYRCOMMONPEQAEFINTERFACE_H
