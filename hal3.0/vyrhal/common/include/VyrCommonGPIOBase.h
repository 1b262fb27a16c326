#ifndef VYRCOMMONGPIOBASE_H
#define VYRCOMMONGPIOBASE_H
// GPIO pin controller defaults: every operation logs its call under the
// area's tag. The line operations drive the kernel's sysfs GPIO files
// ("/sys/class/gpio", under the root prefix); the level and direction
// operations are built on them through the interface, so a subclass that
// overrides the sysfs operations changes them too. Everything else answers
// -1; only the callback registrations answer "not supported" (-2).
#include "VyrCommonGPIOInterface.h"

class VyrCommonGPIOBase : public VyrCommonGPIOInterface {
public:
    static constexpr const char* kDefaultTag = "Common_gpio";

    VyrCommonGPIOBase();
    S32 setGpioOutput(U32 gpioNo, VYR_BOOL high) override;
    S32 getGpioOutput(U32 gpioNo, VYR_BOOL* high) override;
    S32 getGpioInput(U32 gpioNo, VYR_BOOL* high) override;
    S32 readBit(U32 gpioNo, VYR_BOOL* highVolt) override;
    S32 writeBit(U32 gpioNo, VYR_BOOL highVolt) override;
    S32 setDir(U32 gpioNo, VYR_BOOL input) override;
    S32 getDir(U32 gpioNo, VYR_BOOL* input) override;
    S32 setIntType(U32 gpioNo, VYR_MW_GPIO_INTTYPE_E intType) override;
    S32 setIntEnable(U32 gpioNo, VYR_BOOL enable) override;
    S32 queryInt(U32* gpioNo, U32 timeoutMs) override;
    S32 setOutputType(U32 gpioNo, VYR_MW_GPIO_OUTPUTTYPE_E outputType) override;
    S32 getOutputType(U32 gpioNo, VYR_MW_GPIO_OUTPUTTYPE_E* outputType) override;
    S32 setLDSPIPinMux(VYR_BOOL bLDSPIPinMux) override;
    S32 setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8 value) override;
    S32 getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8* value) override;
    S32 gpio_export(U32 gpioNo) override;
    S32 gpio_unexport(U32 gpioNo) override;
    // "in" reports VYR_TRUE (input), "out" VYR_FALSE.
    S32 gpio_direction_get(U32 gpioNo, VYR_BOOL* direction) override;
    S32 gpio_direction_output(U32 gpioNo) override;
    S32 gpio_direction_output_low(U32 gpioNo) override;
    S32 gpio_direction_output_high(U32 gpioNo) override;
    S32 gpio_direction_input(U32 gpioNo) override;
    S32 gpio_set_value_low(U32 gpioNo) override;
    S32 gpio_set_value_high(U32 gpioNo) override;
    S32 gpio_get_value(U32 gpioNo, U8* value) override;
    ~VyrCommonGPIOBase() override;
    // Interrupts never reach a callback on this layer.
    virtual S32 registerGpioCallbackFunc(VYR_MW_GPIO_CALLBACK_FUNC_S* pstCallbackFunc);
    virtual S32 unRegisterGpioCallbackFunc(VYR_MW_GPIO_CALLBACK_FUNC_S* pstCallbackFunc);
};

#endif  // VYRCOMMONGPIOBASE_H
