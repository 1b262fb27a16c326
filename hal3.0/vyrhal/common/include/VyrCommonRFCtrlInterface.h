#ifndef VYRCOMMONRFCTRLINTERFACE_H
#define VYRCOMMONRFCTRLINTERFACE_H
// RF control (tuner and SIF units): the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonRFCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonRFCtrlInterface();
};

#endif  // VYRCOMMONRFCTRLINTERFACE_H
