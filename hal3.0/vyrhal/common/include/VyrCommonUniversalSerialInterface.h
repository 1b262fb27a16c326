#ifndef VYRCOMMONUNIVERSALSERIALINTERFACE_H
#define VYRCOMMONUNIVERSALSERIALINTERFACE_H
// Universal serial controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonUniversalSerialInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonUniversalSerialInterface();
};

#endif  // VYRCOMMONUNIVERSALSERIALINTERFACE_H
