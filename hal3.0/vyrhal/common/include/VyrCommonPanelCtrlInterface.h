#ifndef VYRCOMMONPANELCTRLINTERFACE_H
#define VYRCOMMONPANELCTRLINTERFACE_H
// Panel controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPanelCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonPanelCtrlInterface();
};

#endif  // VYRCOMMONPANELCTRLINTERFACE_H
