#include "VyrHalLsadc.h"

#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"

VyrHalLsadc* VyrHalLsadc::mLsadc = nullptr;
VyrMutex VyrHalLsadc::mLockInstance;

VyrHalLsadc::VyrHalLsadc() = default;
VyrHalLsadc::~VyrHalLsadc() = default;

VyrHalLsadc* VyrHalLsadc::instance() {
    return vyrhal::createOnce(mLsadc, mLockInstance, [] { return new VyrHalLsadc(); });
}

VyrCommonLsadcInterface* vyrhalSocLsadc() {
    return VyrHalLsadc::instance();
}

S32 VyrHalLsadc::setConfig(const VYR_MW_LSADC_Config_S*) {
    return 0;
}

S32 VyrHalLsadc::getConfig(VYR_MW_LSADC_Config_S*) {
    return 0;
}

S32 VyrHalLsadc::getValue(U32, U32*) {
    return 0;
}
