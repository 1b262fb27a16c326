#ifndef VYRCOMMONDRCAEFBASE_H
#define VYRCOMMONDRCAEFBASE_H
// Dynamic range control effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonDRCAefInterface.h"

class VyrCommonDRCAefBase : public VyrCommonDRCAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Drc";

    VyrCommonDRCAefBase();
    ~VyrCommonDRCAefBase() override;
};

#endif  // VYRCOMMONDRCAEFBASE_H
