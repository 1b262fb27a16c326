#ifndef VYRCOMMONVIDEOCTRLINTERFACE_H
#define VYRCOMMONVIDEOCTRLINTERFACE_H
// Video controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonVideoCtrlInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonVideoCtrlInterface();
};

#endif  // VYRCOMMONVIDEOCTRLINTERFACE_H
