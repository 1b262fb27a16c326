#include "VyrCommonGPIOBase.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "vyrhal_report.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

VyrCommonGPIOInterface::~VyrCommonGPIOInterface() = default;

VyrCommonGPIOBase::VyrCommonGPIOBase() = default;
VyrCommonGPIOBase::~VyrCommonGPIOBase() = default;

namespace {

constexpr size_t kPathMax = 256;

// The default line, then -1: this area's "does nothing" answer.
S32 gpioDefault(const char* func, int line) {
    vyrhal::reportDefault(VyrCommonGPIOBase::kDefaultTag, func, line);
    return -1;
}

// The host path of a line's attribute ("direction", "value"); false when it
// would not fit in kPathMax bytes.
bool linePath(U32 gpioNo, const char* attribute, std::string* out) {
    char path[kPathMax];
    int n = std::snprintf(path, sizeof path, "/sys/class/gpio/gpio%u/%s", gpioNo, attribute);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) {
        return false;
    }
    *out = vyrhost::rootPath(path);
    return out->size() < kPathMax;
}

bool controlPath(const char* file, std::string* out) {
    *out = vyrhost::rootPath(std::string("/sys/class/gpio/") + file);
    return out->size() < kPathMax;
}

// One write of `text` to a freshly opened attribute: the write's result, -1
// when the file cannot be opened.
ssize_t writeOnce(const std::string& path, const char* text) {
    vyrhost::UniqueFd fd(open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd) {
        return -1;
    }
    return vyrhost::retryEintr([&] { return write(fd.get(), text, std::strlen(text)); });
}

ssize_t readOnce(const std::string& path, char* buf, size_t len) {
    vyrhost::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return -1;
    }
    return vyrhost::retryEintr([&] { return read(fd.get(), buf, len); });
}

// Writes the line number to export or unexport, unless the line's direction
// file says it already is (or is not) exported.
S32 writeLineNumber(U32 gpioNo, const char* file, bool whenExported) {
    std::string direction;
    std::string control;
    if (!linePath(gpioNo, "direction", &direction) || !controlPath(file, &control)) {
        return -1;
    }
    bool exported = access(direction.c_str(), F_OK) == 0;
    if (exported != whenExported) {
        return 0;
    }
    char number[8];  // at most 7 digits
    std::snprintf(number, sizeof number, "%u", gpioNo);
    ssize_t n = writeOnce(control, number);
    return n == static_cast<ssize_t>(std::strlen(number)) ? 0 : -1;
}

S32 writeAttribute(U32 gpioNo, const char* attribute, const char* text) {
    std::string path;
    if (!linePath(gpioNo, attribute, &path)) {
        return -1;
    }
    return writeOnce(path, text) < 0 ? -1 : 0;
}

// The level of a line through the object's own sysfs operations.
S32 readLevel(VyrCommonGPIOInterface& gpio, U32 gpioNo, VYR_BOOL* high) {
    U8 value = 0;
    if (gpio.gpio_export(gpioNo) == -1 || gpio.gpio_get_value(gpioNo, &value) == -1) {
        return -1;
    }
    *high = value != 0 ? VYR_TRUE : VYR_FALSE;
    return 0;
}

}  // namespace

S32 VyrCommonGPIOBase::setGpioOutput(U32 gpioNo, VYR_BOOL high) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (gpio_export(gpioNo) == -1) {
        return -1;
    }
    return high != VYR_FALSE ? gpio_direction_output_high(gpioNo) : gpio_direction_output_low(gpioNo);
}

S32 VyrCommonGPIOBase::getGpioOutput(U32 gpioNo, VYR_BOOL* high) {
    VYRHAL_CHECK_PTR(high);
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return readLevel(*this, gpioNo, high);
}

S32 VyrCommonGPIOBase::getGpioInput(U32 gpioNo, VYR_BOOL* high) {
    VYRHAL_CHECK_PTR(high);
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return readLevel(*this, gpioNo, high);
}

S32 VyrCommonGPIOBase::readBit(U32, VYR_BOOL*) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::writeBit(U32, VYR_BOOL) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::setDir(U32 gpioNo, VYR_BOOL input) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (gpio_export(gpioNo) == -1) {
        return -1;
    }
    return input != VYR_FALSE ? gpio_direction_input(gpioNo) : gpio_direction_output(gpioNo);
}

S32 VyrCommonGPIOBase::getDir(U32 gpioNo, VYR_BOOL* input) {
    VYRHAL_CHECK_PTR(input);
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (gpio_export(gpioNo) == -1 || gpio_direction_get(gpioNo, input) == -1) {
        return -1;
    }
    return 0;
}

S32 VyrCommonGPIOBase::setIntType(U32, VYR_MW_GPIO_INTTYPE_E) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::setIntEnable(U32, VYR_BOOL) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::queryInt(U32*, U32) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::setOutputType(U32, VYR_MW_GPIO_OUTPUTTYPE_E) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::getOutputType(U32, VYR_MW_GPIO_OUTPUTTYPE_E*) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::setLDSPIPinMux(VYR_BOOL) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE, U8) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE, U8*) {
    return gpioDefault(__func__, __LINE__);
}

S32 VyrCommonGPIOBase::gpio_export(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeLineNumber(gpioNo, "export", false);
}

S32 VyrCommonGPIOBase::gpio_unexport(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeLineNumber(gpioNo, "unexport", true);
}

S32 VyrCommonGPIOBase::gpio_direction_get(U32 gpioNo, VYR_BOOL* direction) {
    VYRHAL_CHECK_PTR(direction);
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    std::string path;
    if (!linePath(gpioNo, "direction", &path)) {
        return -1;
    }
    char text[6] = {0};  // at most 5 characters
    ssize_t n = readOnce(path, text, 5);
    if (n < 0) {
        return -1;
    }
    text[std::strcspn(text, "\n")] = '\0';
    if (std::strcmp(text, "out") == 0) {
        *direction = VYR_FALSE;
        return 0;
    }
    if (std::strcmp(text, "in") == 0) {
        *direction = VYR_TRUE;
        return 0;
    }
    return -1;
}

S32 VyrCommonGPIOBase::gpio_direction_output(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "direction", "out");
}

// "low" and "high" make the line an output with that level in one step.
S32 VyrCommonGPIOBase::gpio_direction_output_low(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "direction", "low");
}

S32 VyrCommonGPIOBase::gpio_direction_output_high(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "direction", "high");
}

S32 VyrCommonGPIOBase::gpio_direction_input(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "direction", "in");
}

S32 VyrCommonGPIOBase::gpio_set_value_low(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "value", "0");
}

S32 VyrCommonGPIOBase::gpio_set_value_high(U32 gpioNo) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return writeAttribute(gpioNo, "value", "1");
}

S32 VyrCommonGPIOBase::gpio_get_value(U32 gpioNo, U8* value) {
    VYRHAL_CHECK_PTR(value);
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    std::string path;
    if (!linePath(gpioNo, "value", &path)) {
        return -1;
    }
    char c = 0;
    if (readOnce(path, &c, 1) != 1) {
        return -1;
    }
    *value = c == '0' ? 0 : 1;
    return 0;
}

S32 VyrCommonGPIOBase::registerGpioCallbackFunc(VYR_MW_GPIO_CALLBACK_FUNC_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonGPIOBase::unRegisterGpioCallbackFunc(VYR_MW_GPIO_CALLBACK_FUNC_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
