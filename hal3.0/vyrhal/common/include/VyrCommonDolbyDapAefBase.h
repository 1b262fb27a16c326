#ifndef VYRCOMMONDOLBYDAPAEFBASE_H
#define VYRCOMMONDOLBYDAPAEFBASE_H
// Dolby audio processing effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonDolbyDapAefInterface.h"

class VyrCommonDolbyDapAefBase : public VyrCommonDolbyDapAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Dolbydap";

    VyrCommonDolbyDapAefBase();
    ~VyrCommonDolbyDapAefBase() override;
};

#endif  // VYRCOMMONDOLBYDAPAEFBASE_H
