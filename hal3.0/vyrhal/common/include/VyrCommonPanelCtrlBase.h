#ifndef VYRCOMMONPANELCTRLBASE_H
#define VYRCOMMONPANELCTRLBASE_H
// Panel controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPanelCtrlInterface.h"

class VyrCommonPanelCtrlBase : public VyrCommonPanelCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_i2c";

    VyrCommonPanelCtrlBase();
    ~VyrCommonPanelCtrlBase() override;
};

#endif  // VYRCOMMONPANELCTRLBASE_H
