#ifndef VYRCOMMONLEDBASE_H
#define VYRCOMMONLEDBASE_H
// LED controller defaults: every operation logs the LED it names and answers
// "not supported"; the brightness is kept, so a set is read back.
#include "VyrCommonLEDInterface.h"

class VyrCommonLEDBase : public VyrCommonLEDInterface {
public:
    static constexpr const char* kDefaultTag = "ledBase";

    VyrCommonLEDBase();
    ~VyrCommonLEDBase() override;
    S32 led_get_max_brightness(U32 led, U32* max_brightness) override;
    S32 led_set_brightness(U32 led, U32 brightness) override;
    S32 led_get_brightness(U32 led, U32* brightness) override;
    S32 led_turn_on(U32 led, U32* argv) override;
    S32 led_turn_off(U32 led, U32* argv) override;
    S32 led_breathing_start(U32 led, void* argv) override;
    S32 led_breathing_stop(U32 led) override;
    S32 led_blink_start(U32 led, void* argv) override;
    S32 led_blink_stop(U32 led) override;

protected:
    U32 max_brightness = 255;
    U32 cur_brightness = 0;
};

#endif  // VYRCOMMONLEDBASE_H
