#ifndef VYRCOMMONUSBSERIALINTERFACE_H
#define VYRCOMMONUSBSERIALINTERFACE_H
// USB serial controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUsbSerialInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonUsbSerialInterface();
};

#endif  // VYRCOMMONUSBSERIALINTERFACE_H
