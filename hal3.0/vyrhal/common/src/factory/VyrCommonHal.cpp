#include "VyrCommonHal.h"

#include "VyrCommonSystemBase.h"
#include "factory_support.h"
#include "vyrhal_area_bases.h"
#include "vyrhal_soc_objects.h"

#define VYRHAL_AREA(Dir, Name, Getter) \
    std::atomic<VyrCommon##Name##Interface*> VyrCommonHal::mCommon##Name##Interface{nullptr};
#include "vyrhal_areas.def"

namespace {
// Default objects handed out in debug mode, one per area.
#define VYRHAL_AREA(Dir, Name, Getter) \
    std::atomic<VyrCommon##Name##Base*> mCommon##Name##BaseInterface{nullptr};
#include "vyrhal_areas.def"
}  // namespace

VyrCommonHal::VyrCommonHal() = default;
VyrCommonHal::~VyrCommonHal() = default;

S32 VyrCommonHal::VyrhalCommonInit() {
    VyrCommonSystemBase::instance()->systemInit();
    return 0;
}

S32 VyrCommonHal::VyrhalCommonDeInit() {
    VyrCommonSystemBase::instance()->systemDeInit();
    return 0;
}

S32 VyrCommonHal::VyrhalCommonGetVersion(U32* major, U32* minor) {
    return VyrCommonSystemBase::instance()->systemGetVerion(major, minor);
}

#define VYRHAL_AREA(Dir, Name, Getter)                                                      \
    VyrCommon##Name##Interface* VyrCommonHal::getCommon##Getter##Interface() {              \
        return vyrhal::commonObject(mCommon##Name##Interface, mCommon##Name##BaseInterface, \
                                    vyrhalSoc##Name);                                       \
    }
#include "vyrhal_areas.def"
