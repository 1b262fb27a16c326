#ifndef VYRCOMMONDRCAEFBASE_H
#define VYRCOMMONDRCAEFBASE_H
// Dynamic range control effect defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonDRCAefInterface.h"

class VyrCommonDRCAefBase : public VyrCommonDRCAefInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Drc";

    VyrCommonDRCAefBase();
    S32 init() override;
    S32 deInit() override;
    S32 setDRCEnable(VYR_MW_SND_OUTPORT_E enPort, VYR_BOOL onoff) override;
    S32 setDRCAttr(VYR_MW_SND_OUTPORT_E enPort, VYR_MW_SND_DRC_ATTR_S stDrcAttr) override;
    ~VyrCommonDRCAefBase() override;
};

#endif  // VYRCOMMONDRCAEFBASE_H
