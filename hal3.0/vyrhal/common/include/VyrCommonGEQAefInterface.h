#ifndef VYRCOMMONGEQAEFINTERFACE_H
#define VYRCOMMONGEQAEFINTERFACE_H
// Graphic equaliser effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonGEQAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setGEQEnable(VYR_BOOL onoff) = 0;
    virtual S32 setGEQAttr(VYR_MW_EQ_ATTR_S enGEQAttr) = 0;
    virtual ~VyrCommonGEQAefInterface();
};

#endif  // VYRCOMMONGEQAEFINTERFACE_H
