#ifndef VYRCOMMONDEVCTRLINTERFACE_H
#define VYRCOMMONDEVCTRLINTERFACE_H
// Board device controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonDevCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonDevCtrlInterface();
};

#endif  // VYRCOMMONDEVCTRLINTERFACE_H
