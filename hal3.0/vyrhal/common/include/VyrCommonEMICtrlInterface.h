#ifndef VYRCOMMONEMICTRLINTERFACE_H
#define VYRCOMMONEMICTRLINTERFACE_H
// EMI (spread spectrum) controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonEMICtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonEMICtrlInterface();
};

#endif  // VYRCOMMONEMICTRLINTERFACE_H
