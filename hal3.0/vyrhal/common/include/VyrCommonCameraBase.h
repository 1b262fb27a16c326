#ifndef VYRCOMMONCAMERABASE_H
#define VYRCOMMONCAMERABASE_H
// Camera controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonCameraInterface.h"

class VyrCommonCameraBase : public VyrCommonCameraInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Camera";

    VyrCommonCameraBase();
    S32 init() override;
    S32 deInit() override;
    ~VyrCommonCameraBase() override;
    // The pan-tilt-zoom camera, behind the destructor.
    virtual S32 PtzCameraInterfaceInit(CHAR* PtzSerialName);
    virtual S32 PtzCameraInterface(int iOptionCmd, int iFuncDesc, int iExtra1, int iExtra2);
};

#endif  // VYRCOMMONCAMERABASE_H
