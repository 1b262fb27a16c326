#ifndef VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
#define VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
// Socionext Forteart sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSocionextForteartAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonSocionextForteartAefInterface();
};

#endif  // VYRCOMMONSOCIONEXTFORTEARTAEFINTERFACE_H
