#ifndef VYRCOMMONGPIOBASE_H
#define VYRCOMMONGPIOBASE_H
// GPIO pin controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonGPIOInterface.h"

class VyrCommonGPIOBase : public VyrCommonGPIOInterface {
public:
    static constexpr const char* kDefaultTag = "Common_gpio";

    VyrCommonGPIOBase();
    ~VyrCommonGPIOBase() override;
};

#endif  // VYRCOMMONGPIOBASE_H
