#ifndef VYRCOMMONCECCTRLBASE_H
#define VYRCOMMONCECCTRLBASE_H
// CEC controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonCecCtrlInterface.h"

class VyrCommonCecCtrlBase : public VyrCommonCecCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_CEC";

    VyrCommonCecCtrlBase();
    ~VyrCommonCecCtrlBase() override;
};

#endif  // VYRCOMMONCECCTRLBASE_H
