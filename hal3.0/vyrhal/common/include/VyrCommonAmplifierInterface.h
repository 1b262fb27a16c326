#ifndef VYRCOMMONAMPLIFIERINTERFACE_H
#define VYRCOMMONAMPLIFIERINTERFACE_H
// Amplifier controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonAmplifierInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonAmplifierInterface();
};

#endif  // VYRCOMMONAMPLIFIERINTERFACE_H
