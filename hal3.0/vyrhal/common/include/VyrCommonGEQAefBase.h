#ifndef VYRCOMMONGEQAEFBASE_H
#define VYRCOMMONGEQAEFBASE_H
// Graphic equaliser effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonGEQAefInterface.h"

class VyrCommonGEQAefBase : public VyrCommonGEQAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Geq";

    VyrCommonGEQAefBase();
    ~VyrCommonGEQAefBase() override;
};

#endif  // VYRCOMMONGEQAEFBASE_H
