#ifndef VYRCOMMONFLASHINTERFACE_H
#define VYRCOMMONFLASHINTERFACE_H
// Flash EEPROM controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonFlashInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonFlashInterface();
};

#endif  // VYRCOMMONFLASHINTERFACE_H
