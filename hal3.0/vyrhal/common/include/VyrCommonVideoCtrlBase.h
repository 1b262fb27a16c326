#ifndef VYRCOMMONVIDEOCTRLBASE_H
#define VYRCOMMONVIDEOCTRLBASE_H
// Video controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonVideoCtrlInterface.h"

class VyrCommonVideoCtrlBase : public VyrCommonVideoCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Videoctrl";

    VyrCommonVideoCtrlBase();
    ~VyrCommonVideoCtrlBase() override;
};

#endif  // VYRCOMMONVIDEOCTRLBASE_H
