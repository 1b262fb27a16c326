#include "VyrCommonLEDBase.h"

#include "vyrhal_report.h"

VyrCommonLEDInterface::~VyrCommonLEDInterface() = default;

VyrCommonLEDBase::VyrCommonLEDBase() = default;
VyrCommonLEDBase::~VyrCommonLEDBase() = default;

namespace {

S32 ledLine(const char* func, int line, U32 led) {
    vyrhal::printLine("[I:ATVMW@%s][%s:%d] led = %d\n\n", VyrCommonLEDBase::kDefaultTag, func, line,
                      static_cast<int>(led));
    return -2;
}

void checkArgv(const char* func, int line, const void* argv) {
    if (argv == nullptr) {
        vyrhal::printLine("[I:ATVMW@%s][%s:%d] invalid argv\n\n", VyrCommonLEDBase::kDefaultTag, func, line);
    }
}

}  // namespace

S32 VyrCommonLEDBase::led_get_max_brightness(U32 led, U32* brightness) {
    VYRHAL_CHECK_PTR(brightness);
    *brightness = max_brightness;
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_set_brightness(U32 led, U32 brightness) {
    cur_brightness = brightness;
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_get_brightness(U32 led, U32* brightness) {
    VYRHAL_CHECK_PTR(brightness);
    *brightness = cur_brightness;
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_turn_on(U32 led, U32* argv) {
    checkArgv(__func__, __LINE__, argv);
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_turn_off(U32 led, U32* argv) {
    checkArgv(__func__, __LINE__, argv);
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_breathing_start(U32 led, void* argv) {
    checkArgv(__func__, __LINE__, argv);
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_breathing_stop(U32 led) {
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_blink_start(U32 led, void* argv) {
    checkArgv(__func__, __LINE__, argv);
    return ledLine(__func__, __LINE__, led);
}

S32 VyrCommonLEDBase::led_blink_stop(U32 led) {
    return ledLine(__func__, __LINE__, led);
}
