#ifndef VYRCOMMONSIFUNITINTERFACE_H
#define VYRCOMMONSIFUNITINTERFACE_H
// Analogue sound (SIF) unit: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonSifUnitInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonSifUnitInterface();
};

#endif  // VYRCOMMONSIFUNITINTERFACE_H
