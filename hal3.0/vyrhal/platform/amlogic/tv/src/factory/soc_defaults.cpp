// Until an area's SoC controller is linked in, the area hands out one default
// object of its own (not the debug-mode object) outside debug mode.
#include "factory_support.h"
#include "vyrhal_area_bases.h"
#include "vyrhal_soc_objects.h"

#define VYRHAL_AREA(Dir, Name, Getter)                                    \
    __attribute__((weak)) VyrCommon##Name##Interface* vyrhalSoc##Name() { \
        return vyrhal::defaultObject<VyrCommon##Name##Base>();            \
    }
#include "vyrhal_areas.def"
