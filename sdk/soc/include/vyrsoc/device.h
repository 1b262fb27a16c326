#pragma once
// Board devices: GPIO lines, I2C buses, the hardware watchdog, the remote
// receiver, the chip id, the panel timing and the boot logo.
//
// Simulated, no host device is opened: GPIO lines (direction, output level,
// input level), I2C devices with a register space each, a watchdog with an
// enable flag and a feed count, the remote's last frame code, the chip id,
// the panel size and the logo updates. Tests program them through
// vyrsoc::sim::device().
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vyrsoc/sim.h"

// Bytes AML_HAL_Get_Chip_ID writes, terminator included.
#define AML_CHIP_ID_SIZE 33

extern "C" {
// GPIO: direction 1 output, 0 input; levels 0 or 1; negative on failure.
int AML_HAL_GPIO_SetDir(unsigned int gpio, int isOutput);
int AML_HAL_GPIO_GetDir(unsigned int gpio);
int AML_HAL_GPIO_SetGpioOutput(unsigned int gpio, int high);
int AML_HAL_GPIO_GetGpioOutput(unsigned int gpio);
int AML_HAL_GPIO_WriteBit(unsigned int gpio, int high);
int AML_HAL_GPIO_ReadBit(unsigned int gpio);
// I2C: the register address is `regAddrCount` bytes, most significant first.
int AML_HAL_I2C_Read(unsigned int bus, unsigned char devAddr, unsigned char* regAddr,
                     unsigned int regAddrCount, unsigned char* buf, unsigned int length);
int AML_HAL_I2C_Write(unsigned int bus, unsigned char devAddr, unsigned char* regAddr,
                      unsigned int regAddrCount, unsigned char* buf, unsigned int length);
// Watchdog.
int AML_HAL_WDG_Enable(int enable);
int AML_HAL_WDG_Clear(void);
// Remote receiver: key events on or off, the last raw frame (0: none).
int AML_HAL_DEV_SetRemoteEventFlag(int flag);
unsigned int AML_HAL_DEV_GetRemoteFramecode(void);
// Chip and board.
int AML_HAL_Get_Chip_ID(char* id);
int AML_HAL_Get_Panel_Timming(int* width, int* height);
int AML_HAL_Update_Logo_Img(const char* logo_dir);
}

namespace vyrsoc::sim {

struct GpioLine {
    int isOutput = 0;
    int output = 0;  // level driven when an output
    int input = 0;   // level seen when an input
};

struct DeviceState {
    std::map<unsigned int, GpioLine> gpio;  // a line not listed reads as input, low
    // Devices on the buses ((bus, address)); a transfer to another address fails.
    std::set<std::pair<unsigned int, unsigned int>> i2cDevices;
    // Register contents per device, by register address bytes.
    std::map<std::pair<unsigned int, unsigned int>, std::map<std::vector<uint8_t>, std::vector<uint8_t>>>
        i2cRegisters;
    int watchdogEnabled = 0;
    int watchdogFeeds = 0;
    int remoteEvents = 1;
    unsigned int remoteFrame = 0;
    std::string chipId = "0a0b0c0d0e0f10111213141516171819";
    int panelWidth = 1920;
    int panelHeight = 1080;
    std::vector<std::string> logoUpdates;
};

Family<DeviceState>& device();

}  // namespace vyrsoc::sim
