#ifndef VYRHAL_SOC_OBJECTS_H
#define VYRHAL_SOC_OBJECTS_H
// Where the factory takes each area's SoC object: one hook per area with a
// getter in vyrhal_areas.def. The platform folder carries a weak default for
// each that hands out the area's default object; an area's SoC controller,
// linked into the same library, includes this header and defines the hook to
// return its own singleton, for example
//     VyrCommonFlashInterface* vyrhalSocFlash() { return VyrHalFlash::instance(); }
// The hooks stay private to the library (this header is not installed).

#define VYRHAL_SOC_HOOK __attribute__((visibility("hidden")))

#define VYRHAL_AREA(Dir, Name, Getter) \
    class VyrCommon##Name##Interface;  \
    VYRHAL_SOC_HOOK VyrCommon##Name##Interface* vyrhalSoc##Name();
#include "vyrhal_areas.def"

#endif  // VYRHAL_SOC_OBJECTS_H
