#ifndef VYRCOMMONPLATFORMAEFBASE_H
#define VYRCOMMONPLATFORMAEFBASE_H
// Platform sound effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPlatformAefInterface.h"

class VyrCommonPlatformAefBase : public VyrCommonPlatformAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_PlatformAef";

    VyrCommonPlatformAefBase();
    ~VyrCommonPlatformAefBase() override;
};

#endif  // VYRCOMMONPLATFORMAEFBASE_H
