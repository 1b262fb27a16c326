#ifndef VYRCOMMONCAMERABASE_H
#define VYRCOMMONCAMERABASE_H
// Camera controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonCameraInterface.h"

class VyrCommonCameraBase : public VyrCommonCameraInterface {
public:
    static constexpr const char* kDefaultTag = "Common_Camera";

    VyrCommonCameraBase();
    ~VyrCommonCameraBase() override;
};

#endif  // VYRCOMMONCAMERABASE_H
