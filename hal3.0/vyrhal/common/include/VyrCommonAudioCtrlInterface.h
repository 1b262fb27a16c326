#ifndef VYRCOMMONAUDIOCTRLINTERFACE_H
#define VYRCOMMONAUDIOCTRLINTERFACE_H
// Audio controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonAudioCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual ~VyrCommonAudioCtrlInterface();
};

#endif  // VYRCOMMONAUDIOCTRLINTERFACE_H
