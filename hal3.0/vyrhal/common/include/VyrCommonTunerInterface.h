#ifndef VYRCOMMONTUNERINTERFACE_H
#define VYRCOMMONTUNERINTERFACE_H
// Analogue tuner: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonTunerInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonTunerInterface();
};

#endif  // VYRCOMMONTUNERINTERFACE_H
