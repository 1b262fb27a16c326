#ifndef VYRCOMMONCAMERAINTERFACE_H
#define VYRCOMMONCAMERAINTERFACE_H
// Camera controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonCameraInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual ~VyrCommonCameraInterface();
};

#endif  // VYRCOMMONCAMERAINTERFACE_H
