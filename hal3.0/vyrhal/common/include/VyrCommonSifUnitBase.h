#ifndef VYRCOMMONSIFUNITBASE_H
#define VYRCOMMONSIFUNITBASE_H
// Analogue sound (SIF) unit defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonSifUnitInterface.h"

class VyrCommonSifUnitBase : public VyrCommonSifUnitInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Sif";

    VyrCommonSifUnitBase();
    ~VyrCommonSifUnitBase() override;
};

#endif  // VYRCOMMONSIFUNITBASE_H
