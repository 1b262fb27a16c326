#include "vyrsoc/device.h"

#include <cstring>

namespace vyrsoc::sim {

Family<DeviceState>& device() {
    static Family<DeviceState>* family = new Family<DeviceState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::device;
using vyrsoc::sim::DeviceState;
using vyrsoc::sim::GpioLine;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

GpioLine lineOf(unsigned int gpio) {
    return device().edit([gpio](DeviceState& s) { return s.gpio[gpio]; });
}

// A GPIO call that changes a line: logged, then applied unless it is programmed to fail.
template <class Apply>
int changeLine(const char* function, unsigned int gpio, int value, Apply apply) {
    record(function, args(gpio, value));
    int result = resultOr(function, 0);
    if (result >= 0) {
        device().edit([&](DeviceState& s) { apply(s.gpio[gpio], value ? 1 : 0); });
    }
    return result;
}

// A GPIO call that reads a line.
template <class Read>
int readLine(const char* function, unsigned int gpio, Read read) {
    record(function, args(gpio));
    return resultOr(function, read(lineOf(gpio)));
}

std::string i2cArgs(unsigned int bus, unsigned char devAddr, const unsigned char* regAddr, unsigned int count,
                    unsigned int length) {
    return args(bus, vyrsoc::sim::hex(devAddr),
                regAddr != nullptr ? vyrsoc::sim::hexBytes(regAddr, count) : std::string("(null)"), count,
                length);
}

// An I2C transfer: logged, then `access` on the register the address bytes
// name; -1 when no device answers at the address.
template <class Access>
int i2cTransfer(const char* function, const std::string& text, unsigned int bus, unsigned char devAddr,
                const unsigned char* regAddr, unsigned int count, const unsigned char* buf, Access access) {
    record(function, text);
    int result = resultOr(function, 0);
    if (result < 0) {
        return result;
    }
    if (regAddr == nullptr || buf == nullptr) {
        return -1;
    }
    std::vector<uint8_t> reg(regAddr, regAddr + count);
    bool present = device().edit([&](DeviceState& s) {
        auto key = std::make_pair(bus, static_cast<unsigned int>(devAddr));
        if (s.i2cDevices.count(key) == 0) {
            return false;
        }
        access(s.i2cRegisters[key][reg]);
        return true;
    });
    return present ? result : -1;
}

}  // namespace

extern "C" {

int AML_HAL_GPIO_SetDir(unsigned int gpio, int isOutput) {
    return changeLine("AML_HAL_GPIO_SetDir", gpio, isOutput,
                      [](GpioLine& line, int v) { line.isOutput = v; });
}

int AML_HAL_GPIO_GetDir(unsigned int gpio) {
    return readLine("AML_HAL_GPIO_GetDir", gpio, [](const GpioLine& line) { return line.isOutput; });
}

int AML_HAL_GPIO_SetGpioOutput(unsigned int gpio, int high) {
    // Driving a level makes the line an output.
    return changeLine("AML_HAL_GPIO_SetGpioOutput", gpio, high, [](GpioLine& line, int v) {
        line.isOutput = 1;
        line.output = v;
    });
}

int AML_HAL_GPIO_GetGpioOutput(unsigned int gpio) {
    return readLine("AML_HAL_GPIO_GetGpioOutput", gpio, [](const GpioLine& line) { return line.output; });
}

int AML_HAL_GPIO_WriteBit(unsigned int gpio, int high) {
    return changeLine("AML_HAL_GPIO_WriteBit", gpio, high, [](GpioLine& line, int v) { line.output = v; });
}

int AML_HAL_GPIO_ReadBit(unsigned int gpio) {
    return readLine("AML_HAL_GPIO_ReadBit", gpio,
                    [](const GpioLine& line) { return line.isOutput ? line.output : line.input; });
}

int AML_HAL_I2C_Read(unsigned int bus, unsigned char devAddr, unsigned char* regAddr,
                     unsigned int regAddrCount, unsigned char* buf, unsigned int length) {
    return i2cTransfer("AML_HAL_I2C_Read", i2cArgs(bus, devAddr, regAddr, regAddrCount, length), bus, devAddr,
                       regAddr, regAddrCount, buf, [&](std::vector<uint8_t>& data) {
                           for (unsigned int i = 0; i < length; ++i) {
                               buf[i] = i < data.size() ? data[i] : 0;
                           }
                       });
}

int AML_HAL_I2C_Write(unsigned int bus, unsigned char devAddr, unsigned char* regAddr,
                      unsigned int regAddrCount, unsigned char* buf, unsigned int length) {
    std::string text = i2cArgs(bus, devAddr, regAddr, regAddrCount, length);
    if (buf != nullptr) {
        text += ", " + vyrsoc::sim::hexBytes(buf, length);
    }
    return i2cTransfer("AML_HAL_I2C_Write", text, bus, devAddr, regAddr, regAddrCount, buf,
                       [&](std::vector<uint8_t>& data) { data.assign(buf, buf + length); });
}

int AML_HAL_WDG_Enable(int enable) {
    record("AML_HAL_WDG_Enable", args(enable));
    int result = resultOr("AML_HAL_WDG_Enable", 0);
    if (result >= 0) {
        device().edit([enable](DeviceState& s) { s.watchdogEnabled = enable; });
    }
    return result;
}

int AML_HAL_WDG_Clear(void) {
    record("AML_HAL_WDG_Clear");
    int result = resultOr("AML_HAL_WDG_Clear", 0);
    if (result >= 0) {
        device().edit([](DeviceState& s) { ++s.watchdogFeeds; });
    }
    return result;
}

int AML_HAL_DEV_SetRemoteEventFlag(int flag) {
    record("AML_HAL_DEV_SetRemoteEventFlag", args(flag));
    device().edit([flag](DeviceState& s) { s.remoteEvents = flag; });
    return resultOr("AML_HAL_DEV_SetRemoteEventFlag", 0);
}

unsigned int AML_HAL_DEV_GetRemoteFramecode(void) {
    record("AML_HAL_DEV_GetRemoteFramecode");
    return static_cast<unsigned int>(
        resultOr("AML_HAL_DEV_GetRemoteFramecode", static_cast<int>(device().get().remoteFrame)));
}

int AML_HAL_Get_Chip_ID(char* id) {
    record("AML_HAL_Get_Chip_ID");
    int result = resultOr("AML_HAL_Get_Chip_ID", 0);
    if (result < 0 || id == nullptr) {
        return result < 0 ? result : -1;
    }
    std::string chip = device().get().chipId.substr(0, AML_CHIP_ID_SIZE - 1);
    std::memcpy(id, chip.c_str(), chip.size() + 1);
    return result;
}

int AML_HAL_Get_Panel_Timming(int* width, int* height) {
    record("AML_HAL_Get_Panel_Timming");
    int result = resultOr("AML_HAL_Get_Panel_Timming", 0);
    if (result < 0 || width == nullptr || height == nullptr) {
        return result < 0 ? result : -1;
    }
    DeviceState s = device().get();
    *width = s.panelWidth;
    *height = s.panelHeight;
    return result;
}

int AML_HAL_Update_Logo_Img(const char* logo_dir) {
    record("AML_HAL_Update_Logo_Img", args(logo_dir));
    int result = resultOr("AML_HAL_Update_Logo_Img", logo_dir != nullptr ? 0 : -1);
    if (result >= 0) {
        device().edit([&](DeviceState& s) { s.logoUpdates.push_back(logo_dir); });
    }
    return result;
}

}  // extern "C"
