#ifndef VYRCOMMONGEQAEFBASE_H
#define VYRCOMMONGEQAEFBASE_H
// Graphic equaliser effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonGEQAefInterface.h"

class VyrCommonGEQAefBase : public VyrCommonGEQAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Geq";

    VyrCommonGEQAefBase();
    S32 init() override;
    S32 deInit() override;
    S32 setGEQEnable(VYR_BOOL onoff) override;
    S32 setGEQAttr(VYR_MW_EQ_ATTR_S enGEQAttr) override;
    ~VyrCommonGEQAefBase() override;
};

#endif  // VYRCOMMONGEQAEFBASE_H
