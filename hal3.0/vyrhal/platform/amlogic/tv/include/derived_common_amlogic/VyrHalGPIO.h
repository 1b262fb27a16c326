#ifndef VYRHALGPIO_H
#define VYRHALGPIO_H
// GPIO controller of the SoC: single lines through the SoC's GPIO functions
// and the board's control functions (LED, amplifier mute and reset,
// backlight power, local speaker power). The sysfs operations and the
// callback registrations keep the defaults.
#include "VyrCommonGPIOBase.h"
#include "vyr_mw_mutex.h"

class VyrHalGPIO : public VyrCommonGPIOBase {
public:
    static VyrHalGPIO* instance();

    S32 setGpioOutput(U32 gpioNo, VYR_BOOL high) override;
    S32 getGpioOutput(U32 gpioNo, VYR_BOOL* high) override;
    // -1 for a line set up as an output.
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
    // -1 for a control function this board does not have.
    S32 setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8 value) override;
    // `value` is 1 for a high line, 0 for a low one, and untouched on failure.
    S32 getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8* value) override;
    ~VyrHalGPIO() override;

private:
    VyrHalGPIO();

    static VyrHalGPIO* mGPIO;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALGPIO_H
