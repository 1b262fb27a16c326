#ifndef VYRCOMMONSRSAEFINTERFACE_H
#define VYRCOMMONSRSAEFINTERFACE_H
// SRS sound effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSRSAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonSRSAefInterface();
};

#endif  // VYRCOMMONSRSAEFINTERFACE_H
