#ifndef VYRCOMMONPMOCINTERFACE_H
#define VYRCOMMONPMOCINTERFACE_H
// Power management controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPmocInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonPmocInterface();
};

#endif  // VYRCOMMONPMOCINTERFACE_H
