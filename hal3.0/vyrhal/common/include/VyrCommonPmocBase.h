#ifndef VYRCOMMONPMOCBASE_H
#define VYRCOMMONPMOCBASE_H
// Power management controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPmocInterface.h"

class VyrCommonPmocBase : public VyrCommonPmocInterface {
public:
    static constexpr const char* kDefaultTag = "Common_pmoc";

    VyrCommonPmocBase();
    ~VyrCommonPmocBase() override;
};

#endif  // VYRCOMMONPMOCBASE_H
