#ifndef VYRCOMMONRFCTRLBASE_H
#define VYRCOMMONRFCTRLBASE_H
// RF control (tuner and SIF units) defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonRFCtrlInterface.h"

class VyrCommonRFCtrlBase : public VyrCommonRFCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_RFCtrl";

    VyrCommonRFCtrlBase();
    ~VyrCommonRFCtrlBase() override;
};

#endif  // VYRCOMMONRFCTRLBASE_H
