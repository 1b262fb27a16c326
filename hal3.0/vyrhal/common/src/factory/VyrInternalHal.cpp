#include "VyrInternalHal.h"

#include "factory_support.h"
#include "vyrhal_soc_objects.h"

#define VYRHAL_AREA(Dir, Name, Getter) \
    std::atomic<VyrCommon##Name##Interface*> VyrInternalHal::mCommon##Name##Interface{nullptr};
#define VYRHAL_AREA_COMMON_ONLY(Dir, Name, Getter)
#include "vyrhal_areas.def"

VyrInternalHal::VyrInternalHal() = default;
VyrInternalHal::~VyrInternalHal() = default;

#define VYRHAL_AREA(Dir, Name, Getter)                                           \
    VyrCommon##Name##Interface* VyrInternalHal::getCommon##Getter##Interface() { \
        return vyrhal::socObject(mCommon##Name##Interface, vyrhalSoc##Name);     \
    }
#define VYRHAL_AREA_COMMON_ONLY(Dir, Name, Getter)
#include "vyrhal_areas.def"
