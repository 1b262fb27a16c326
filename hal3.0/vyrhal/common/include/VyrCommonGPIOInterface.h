#ifndef VYRCOMMONGPIOINTERFACE_H
#define VYRCOMMONGPIOINTERFACE_H
// GPIO pin controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

typedef enum : int {
    VYR_MW_GPIO_EVENT_TYPE_GPIO_INTERRUPT = 0,
    VYR_MW_GPIO_EVENT_TYPE_BUTT,
} VYR_MW_GPIO_EVENT_TYPE_E;

typedef void (*VYR_MW_GPIO_CALLBACK)(VYR_MW_GPIO_EVENT_TYPE_E event, void* pEventData, void* pPrivateData);

typedef struct {
    VYR_MW_GPIO_CALLBACK pfnGPIOEventCallback;
    void* pPrivateData;
} VYR_MW_GPIO_CALLBACK_FUNC_S;

class VyrCommonGPIOInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 setGpioOutput(U32 gpioNo, VYR_BOOL high) = 0;
    virtual S32 getGpioOutput(U32 gpioNo, VYR_BOOL* high) = 0;
    virtual S32 getGpioInput(U32 gpioNo, VYR_BOOL* high) = 0;
    virtual S32 readBit(U32 gpioNo, VYR_BOOL* highVolt) = 0;
    virtual S32 writeBit(U32 gpioNo, VYR_BOOL highVolt) = 0;
    virtual S32 setDir(U32 gpioNo, VYR_BOOL input) = 0;
    virtual S32 getDir(U32 gpioNo, VYR_BOOL* input) = 0;
    virtual S32 setIntType(U32 gpioNo, VYR_MW_GPIO_INTTYPE_E intType) = 0;
    virtual S32 setIntEnable(U32 gpioNo, VYR_BOOL enable) = 0;
    virtual S32 queryInt(U32* gpioNo, U32 timeoutMs) = 0;
    virtual S32 setOutputType(U32 gpioNo, VYR_MW_GPIO_OUTPUTTYPE_E outputType) = 0;
    virtual S32 getOutputType(U32 gpioNo, VYR_MW_GPIO_OUTPUTTYPE_E* outputType) = 0;
    virtual S32 setLDSPIPinMux(VYR_BOOL bLDSPIPinMux) = 0;
    virtual S32 setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8 value) = 0;
    virtual S32 getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8* value) = 0;
    // The kernel's sysfs GPIO files, one line per call.
    virtual S32 gpio_export(U32 gpioNo) = 0;
    virtual S32 gpio_unexport(U32 gpioNo) = 0;
    virtual S32 gpio_direction_get(U32 gpioNo, VYR_BOOL* direction) = 0;
    virtual S32 gpio_direction_output(U32 gpioNo) = 0;
    virtual S32 gpio_direction_output_low(U32 gpioNo) = 0;
    virtual S32 gpio_direction_output_high(U32 gpioNo) = 0;
    virtual S32 gpio_direction_input(U32 gpioNo) = 0;
    virtual S32 gpio_set_value_low(U32 gpioNo) = 0;
    virtual S32 gpio_set_value_high(U32 gpioNo) = 0;
    virtual S32 gpio_get_value(U32 gpioNo, U8* value) = 0;
    virtual ~VyrCommonGPIOInterface();
};

#endif  // VYRCOMMONGPIOINTERFACE_H
