#ifndef VYRCOMMONVINPUTINTERFACE_H
#define VYRCOMMONVINPUTINTERFACE_H
// Virtual key input: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonVinputInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 reportKeyEvent(int iKeyValue, int iStatus) = 0;
    virtual S32 reportMouseState(int key, int dx, int dy) = 0;
    virtual ~VyrCommonVinputInterface();
};

#endif  // VYRCOMMONVINPUTINTERFACE_H
