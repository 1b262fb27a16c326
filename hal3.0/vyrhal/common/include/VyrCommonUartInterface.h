#ifndef VYRCOMMONUARTINTERFACE_H
#define VYRCOMMONUARTINTERFACE_H
// UART controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUartInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonUartInterface();
};

#endif  // VYRCOMMONUARTINTERFACE_H
