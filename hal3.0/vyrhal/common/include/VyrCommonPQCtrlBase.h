#ifndef VYRCOMMONPQCTRLBASE_H
#define VYRCOMMONPQCTRLBASE_H
// Picture-quality controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPQCtrlInterface.h"

class VyrCommonPQCtrlBase : public VyrCommonPQCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_pqctrl";

    VyrCommonPQCtrlBase();
    ~VyrCommonPQCtrlBase() override;
};

#endif  // VYRCOMMONPQCTRLBASE_H
