#ifndef VYRCOMMONPLATFORMAEFINTERFACE_H
#define VYRCOMMONPLATFORMAEFINTERFACE_H
// Platform sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPlatformAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonPlatformAefInterface();
};

#endif  // VYRCOMMONPLATFORMAEFINTERFACE_H
