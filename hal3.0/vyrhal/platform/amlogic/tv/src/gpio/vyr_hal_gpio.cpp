// The GPIO controller: the SoC's line functions and the board's control table.
#include "VyrHalGPIO.h"

#include <string>

#include <log/log.h>

#include "amlapi_device.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/program_runner.h"
#include "vyrsoc/audio.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@GPIO"

VyrHalGPIO* VyrHalGPIO::mGPIO = nullptr;
VyrMutex VyrHalGPIO::mLockInstance;

namespace {

// Board lines of the control table.
constexpr U32 kLedGpio = 7;
constexpr U32 kAmpResetGpio = 69;
const char kSysLed[] = "/sys/class/leds/sys-led/brightness";
const char kBacklightPower[] = "/sys/class/aml_bl/power";

S32 wrapped(S32 result, const char* func) {
    if (result < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", func, __LINE__);
        return -1;
    }
    return 0;
}

}  // namespace

VyrHalGPIO::VyrHalGPIO() = default;
VyrHalGPIO::~VyrHalGPIO() = default;

VyrHalGPIO* VyrHalGPIO::instance() {
    return vyrhal::createOnce(mGPIO, mLockInstance, [] { return new VyrHalGPIO(); });
}

VyrCommonGPIOInterface* vyrhalSocGPIO() {
    return VyrHalGPIO::instance();
}

S32 VyrHalGPIO::setGpioOutput(U32 gpioNo, VYR_BOOL high) {
    return wrapped(GPIOSetOutput(gpioNo, high), __func__);
}

S32 VyrHalGPIO::getGpioOutput(U32 gpioNo, VYR_BOOL* high) {
    return wrapped(GPIOGetOutput(gpioNo, high), __func__);
}

S32 VyrHalGPIO::getGpioInput(U32 gpioNo, VYR_BOOL* high) {
    return wrapped(GPIOGetInput(gpioNo, high), __func__);
}

S32 VyrHalGPIO::readBit(U32 gpioNo, VYR_BOOL* highVolt) {
    return wrapped(GPIOReadBit(gpioNo, highVolt), __func__);
}

S32 VyrHalGPIO::writeBit(U32 gpioNo, VYR_BOOL highVolt) {
    return wrapped(GPIOWriteBit(gpioNo, highVolt), __func__);
}

S32 VyrHalGPIO::setDir(U32 gpioNo, VYR_BOOL input) {
    return wrapped(GPIOSetDirection(gpioNo, input), __func__);
}

S32 VyrHalGPIO::getDir(U32 gpioNo, VYR_BOOL* input) {
    return wrapped(GPIOGetDirection(gpioNo, input), __func__);
}

S32 VyrHalGPIO::setIntType(U32, VYR_MW_GPIO_INTTYPE_E) {
    return 0;
}

S32 VyrHalGPIO::setIntEnable(U32, VYR_BOOL) {
    return 0;
}

S32 VyrHalGPIO::queryInt(U32*, U32) {
    return 0;
}

S32 VyrHalGPIO::setOutputType(U32, VYR_MW_GPIO_OUTPUTTYPE_E) {
    return 0;
}

S32 VyrHalGPIO::getOutputType(U32, VYR_MW_GPIO_OUTPUTTYPE_E*) {
    return 0;
}

S32 VyrHalGPIO::setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8 value) {
    bool on = value != 0;
    switch (gpioControlType) {
        case VYR_MW_GPIO_CONTROL_TYPE_LED:
            tvWriteSysfs(kSysLed, on ? "1" : "0");
            return 0;
        case VYR_MW_GPIO_CONTROL_TYPE_AMP_MUTE:
            ALOGD("setControlGpioOutputValue value=%d", value);
            CTvAudio::getInstance()->setAMPMute(on ? 1 : 0);
            return 0;
        case VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET:
            if (GPIOSetOutput(kAmpResetGpio, static_cast<VYR_BOOL>(value)) < 0) {
                ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET][line: %d], failure!!!", __func__,
                      __LINE__);
                return -1;
            }
            return 0;
        case VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT:
            ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT][line: %d],high:%d \r\n", __func__, __LINE__,
                  value);
            if (tvWriteSysfs(kBacklightPower, on ? "1" : "0") != 0) {
                ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT][line: %d],high:%d \r\n", __func__,
                      __LINE__, value);
                return -1;
            }
            return 0;
        case VYR_MW_GPIO_CONTROL_TYPE_LOCAL_SPEAKER_POWER:
            ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_LOCAL_SPEAKER_POWER][line: %d],high:%d \r\n", __func__,
                  __LINE__, value);
            // The mixer control is a mute: on powers the speaker by clearing it.
            vyrhost::runProgram({"tinymix", "set", "87", on ? "0" : "1"});
            return 0;
        default:
            ALOGD("%s, gpioControlType = %d do not support!!!", __func__, gpioControlType);
            return -1;
    }
}

S32 VyrHalGPIO::getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE gpioControlType, U8* value) {
    VYRHAL_CHECK_PTR(value);
    VYR_BOOL high = VYR_FALSE;
    switch (gpioControlType) {
        case VYR_MW_GPIO_CONTROL_TYPE_LED:
            if (GPIOGetInput(kLedGpio, &high) < 0) {
                ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_LED][line: %d], failure!!!", __func__, __LINE__);
                return -1;
            }
            break;
        case VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET:
            if (GPIOGetInput(kAmpResetGpio, &high) < 0) {
                ALOGE("[func: %s: VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET][line: %d], failure!!!", __func__,
                      __LINE__);
                return -1;
            }
            break;
        default:
            ALOGD("%s, gpioControlType = %d do not support!!!", __func__, gpioControlType);
            return -1;
    }
    *value = high == VYR_TRUE ? 1 : 0;
    return 0;
}
