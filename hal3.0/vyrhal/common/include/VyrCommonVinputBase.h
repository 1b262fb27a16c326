#ifndef VYRCOMMONVINPUTBASE_H
#define VYRCOMMONVINPUTBASE_H
// Virtual key input defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonVinputInterface.h"

class VyrCommonVinputBase : public VyrCommonVinputInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Uart";

    VyrCommonVinputBase();
    S32 init() override;
    S32 deInit() override;
    S32 reportKeyEvent(int iKeyValue, int iStatus) override;
    S32 reportMouseState(int key, int dx, int dy) override;
    ~VyrCommonVinputBase() override;
};

#endif  // VYRCOMMONVINPUTBASE_H
