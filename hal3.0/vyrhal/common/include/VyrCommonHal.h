#ifndef VYRCOMMONHAL_H
#define VYRCOMMONHAL_H
// The factory of the hardware layer: one controller object per area, created
// on first use and living until the process ends (never delete one). While the
// layer is in debug mode every getter hands out the area's default object.
// The areas and their getters are listed in vyrhal_areas.def.
#include <atomic>

#include "vyr_type.h"

#define VYRHAL_AREA(Dir, Name, Getter) class VyrCommon##Name##Interface;
#include "vyrhal_areas.def"

class VyrCommonHal {
public:
#define VYRHAL_AREA(Dir, Name, Getter) static VyrCommon##Name##Interface* getCommon##Getter##Interface();
#include "vyrhal_areas.def"

    // Entry points of the middleware; the getters do not depend on them.
    static S32 VyrhalCommonInit();
    static S32 VyrhalCommonDeInit();
    static S32 VyrhalCommonGetVersion(U32* major, U32* minor);

    // Objects handed out outside debug mode, in the order of the areas.
#define VYRHAL_AREA(Dir, Name, Getter) \
    static std::atomic<VyrCommon##Name##Interface*> mCommon##Name##Interface;
#include "vyrhal_areas.def"

protected:
    VyrCommonHal();
    virtual ~VyrCommonHal();
};

#endif  // VYRCOMMONHAL_H
