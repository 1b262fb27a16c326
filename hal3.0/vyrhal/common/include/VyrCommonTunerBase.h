#ifndef VYRCOMMONTUNERBASE_H
#define VYRCOMMONTUNERBASE_H
// Analogue tuner defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonTunerInterface.h"

class VyrCommonTunerBase : public VyrCommonTunerInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Tuner";

    VyrCommonTunerBase();
    ~VyrCommonTunerBase() override;
};

#endif  // VYRCOMMONTUNERBASE_H
