#ifndef VYRCOMMONSRSAEFBASE_H
#define VYRCOMMONSRSAEFBASE_H
// SRS sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonSRSAefInterface.h"

class VyrCommonSRSAefBase : public VyrCommonSRSAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_SrsAef";

    VyrCommonSRSAefBase();
    ~VyrCommonSRSAefBase() override;
};

#endif  // VYRCOMMONSRSAEFBASE_H
