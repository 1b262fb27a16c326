#ifndef VYRCOMMONEMICTRLINTERFACE_H
#define VYRCOMMONEMICTRLINTERFACE_H
// EMI (spread spectrum) controller: the abstract interface the factory hands out.
#include <string>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonEMICtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 setDdrSpreadEnable(VYR_BOOL onOff) = 0;
    virtual S32 setDdrSpreadRatio(U32 ratio) = 0;
    virtual S32 setDdrSpreadFreq(U32 freq) = 0;
    virtual S32 setGMACEnable(VYR_BOOL onOff) = 0;
    virtual S32 setGMACSpreadEnable(VYR_BOOL onOff) = 0;
    virtual S32 setGMACSpreadRatio(U32 ratio) = 0;
    virtual S32 setGMACSpreadFreq(U32 freq) = 0;
    virtual S32 setCIEnable(VYR_BOOL enable) = 0;
    virtual ~VyrCommonEMICtrlInterface();
};

#endif  // VYRCOMMONEMICTRLINTERFACE_H
