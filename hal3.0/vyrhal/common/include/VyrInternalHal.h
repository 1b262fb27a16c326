#ifndef VYRINTERNALHAL_H
#define VYRINTERNALHAL_H
// A second factory without the debug switch: it always hands out the same
// objects as VyrCommonHal outside debug mode. It has no getter for the areas
// listed as VYRHAL_AREA_COMMON_ONLY in vyrhal_areas.def.
#include <atomic>

#include "vyr_type.h"

#define VYRHAL_AREA(Dir, Name, Getter) class VyrCommon##Name##Interface;
#define VYRHAL_AREA_COMMON_ONLY(Dir, Name, Getter)
#include "vyrhal_areas.def"

class VyrInternalHal {
public:
#define VYRHAL_AREA(Dir, Name, Getter) static VyrCommon##Name##Interface* getCommon##Getter##Interface();
#define VYRHAL_AREA_COMMON_ONLY(Dir, Name, Getter)
#include "vyrhal_areas.def"

#define VYRHAL_AREA(Dir, Name, Getter) \
    static std::atomic<VyrCommon##Name##Interface*> mCommon##Name##Interface;
#define VYRHAL_AREA_COMMON_ONLY(Dir, Name, Getter)
#include "vyrhal_areas.def"

protected:
    VyrInternalHal();
    virtual ~VyrInternalHal();
};

#endif  // VYRINTERNALHAL_H
