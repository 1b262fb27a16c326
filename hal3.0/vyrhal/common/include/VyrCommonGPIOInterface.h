#ifndef VYRCOMMONGPIOINTERFACE_H
#define VYRCOMMONGPIOINTERFACE_H
// GPIO pin controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonGPIOInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonGPIOInterface();
};

#endif  // VYRCOMMONGPIOINTERFACE_H
