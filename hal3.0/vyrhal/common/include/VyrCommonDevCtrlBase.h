#ifndef VYRCOMMONDEVCTRLBASE_H
#define VYRCOMMONDEVCTRLBASE_H
// Board device controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonDevCtrlInterface.h"

class VyrCommonDevCtrlBase : public VyrCommonDevCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_devctrl";

    VyrCommonDevCtrlBase();
    ~VyrCommonDevCtrlBase() override;
};

#endif  // VYRCOMMONDEVCTRLBASE_H
