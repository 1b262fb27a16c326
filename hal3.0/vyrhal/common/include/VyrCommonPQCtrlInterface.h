#ifndef VYRCOMMONPQCTRLINTERFACE_H
#define VYRCOMMONPQCTRLINTERFACE_H
// Picture-quality controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPQCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonPQCtrlInterface();
};

#endif  // VYRCOMMONPQCTRLINTERFACE_H
