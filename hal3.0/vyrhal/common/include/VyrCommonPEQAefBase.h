#ifndef VYRCOMMONPEQAEFBASE_H
#define VYRCOMMONPEQAEFBASE_H
// Parametric equaliser effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPEQAefInterface.h"

class VyrCommonPEQAefBase : public VyrCommonPEQAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Peq";

    VyrCommonPEQAefBase();
    S32 init() override;
    S32 deInit() override;
    S32 setPEQEnable(VYR_BOOL onoff) override;
    S32 setPEQAttr(VYR_MW_SND_PEQ_ATTR_S PEQAttr) override;
    S32 setHPFEnable(VYR_BOOL onoff) override;
    ~VyrCommonPEQAefBase() override;
};

#endif  // VYRCOMMONPEQAEFBASE_H
