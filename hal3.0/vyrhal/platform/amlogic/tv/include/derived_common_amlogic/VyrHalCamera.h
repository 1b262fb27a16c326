#ifndef VYRHALCAMERA_H
#define VYRHALCAMERA_H
// Camera controller of the SoC: this board has no camera, so init and deInit
// answer "not supported" under the controller's own tag.
#include "VyrCommonCameraBase.h"
#include "vyr_mw_mutex.h"

class VyrHalCamera : public VyrCommonCameraBase {
public:
    static VyrHalCamera* instance();

    S32 init() override;
    S32 deInit() override;
    ~VyrHalCamera() override;

private:
    VyrHalCamera();

    static VyrHalCamera* mCamera;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALCAMERA_H
