#ifndef VYRCOMMONLEDBASE_H
#define VYRCOMMONLEDBASE_H
// LED controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonLEDInterface.h"

class VyrCommonLEDBase : public VyrCommonLEDInterface {
public:
    static constexpr const char* kDefaultTag = "ledBase";

    VyrCommonLEDBase();
    ~VyrCommonLEDBase() override;
};

#endif  // VYRCOMMONLEDBASE_H
