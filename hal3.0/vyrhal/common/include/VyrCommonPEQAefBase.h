#ifndef VYRCOMMONPEQAEFBASE_H
#define VYRCOMMONPEQAEFBASE_H
// Parametric equaliser effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPEQAefInterface.h"

class VyrCommonPEQAefBase : public VyrCommonPEQAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Peq";

    VyrCommonPEQAefBase();
    ~VyrCommonPEQAefBase() override;
};

#endif  // VYRCOMMONPEQAEFBASE_H
