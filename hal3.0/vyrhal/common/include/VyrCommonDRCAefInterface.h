#ifndef VYRCOMMONDRCAEFINTERFACE_H
#define VYRCOMMONDRCAEFINTERFACE_H
// Dynamic range control effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonDRCAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonDRCAefInterface();
};

#endif  // VYRCOMMONDRCAEFINTERFACE_H
