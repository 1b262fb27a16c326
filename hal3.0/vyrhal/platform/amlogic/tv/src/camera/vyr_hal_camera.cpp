#include "VyrHalCamera.h"

#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"

VyrHalCamera* VyrHalCamera::mCamera = nullptr;
VyrMutex VyrHalCamera::mLockInstance;

VyrHalCamera::VyrHalCamera() = default;
VyrHalCamera::~VyrHalCamera() = default;

VyrHalCamera* VyrHalCamera::instance() {
    return vyrhal::createOnce(mCamera, mLockInstance, [] { return new VyrHalCamera(); });
}

VyrCommonCameraInterface* vyrhalSocCamera() {
    return VyrHalCamera::instance();
}

S32 VyrHalCamera::init() {
    return vyrhal::defaultAnswer("Camera", __func__, __LINE__);
}

S32 VyrHalCamera::deInit() {
    return vyrhal::defaultAnswer("Camera", __func__, __LINE__);
}
