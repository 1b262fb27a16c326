#ifndef VYRCOMMONLEDINTERFACE_H
#define VYRCOMMONLEDINTERFACE_H
// LED controller: the interface the middleware implements or uses through
// the default class (the layer makes no LED object).
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonLEDInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonLEDInterface();
    virtual S32 led_get_max_brightness(U32 led, U32* max_brightness) = 0;
    virtual S32 led_set_brightness(U32 led, U32 brightness) = 0;
    virtual S32 led_get_brightness(U32 led, U32* brightness) = 0;
    virtual S32 led_turn_on(U32 led, U32* argv) = 0;
    virtual S32 led_turn_off(U32 led, U32* argv) = 0;
    virtual S32 led_breathing_start(U32 led, void* argv) = 0;
    virtual S32 led_breathing_stop(U32 led) = 0;
    virtual S32 led_blink_start(U32 led, void* argv) = 0;
    virtual S32 led_blink_stop(U32 led) = 0;
};

#endif  // VYRCOMMONLEDINTERFACE_H
