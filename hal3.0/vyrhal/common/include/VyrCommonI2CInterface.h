#ifndef VYRCOMMONI2CINTERFACE_H
#define VYRCOMMONI2CINTERFACE_H
// I2C bus controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonI2CInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonI2CInterface();
};

#endif  // VYRCOMMONI2CINTERFACE_H
