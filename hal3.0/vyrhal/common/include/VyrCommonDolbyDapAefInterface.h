#ifndef VYRCOMMONDOLBYDAPAEFINTERFACE_H
#define VYRCOMMONDOLBYDAPAEFINTERFACE_H
// Dolby audio processing effect: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonDolbyDapAefInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonDolbyDapAefInterface();
};

#endif  // VYRCOMMONDOLBYDAPAEFINTERFACE_H
