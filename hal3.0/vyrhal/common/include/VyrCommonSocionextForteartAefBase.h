#ifndef VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
#define VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
// Socionext Forteart sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonSocionextForteartAefInterface.h"

class VyrCommonSocionextForteartAefBase : public VyrCommonSocionextForteartAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_SocionextForteartAef";

    VyrCommonSocionextForteartAefBase();
    ~VyrCommonSocionextForteartAefBase() override;
};

#endif  // VYRCOMMONSOCIONEXTFORTEARTAEFBASE_H
