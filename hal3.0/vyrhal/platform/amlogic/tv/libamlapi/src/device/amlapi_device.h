#ifndef AMLAPI_DEVICE_H
#define AMLAPI_DEVICE_H
// Device access functions: chip and board data, the boot loader's
// environment, the watchdog, single GPIO lines and I2C register transfers.
// Results are 0 (or the SoC library's non-negative answer) and -1 on failure.
#include <stddef.h>

#include "vyr_type.h"

// Bytes DevGetUbootEnv writes at most, terminator included.
#define DEV_UBOOTENV_VALUE_SIZE 255
// Bytes DevGetEMMCID writes at most, terminator included.
#define DEV_EMMC_ID_SIZE 64

#ifdef __cplusplus
extern "C" {
#endif
S32 DevGetEMMCID(char* id_buf);
S32 DevGetChipID(char* id_buf);
S32 DevGetChipTemperature(unsigned int* pTemperature);
S32 DevGetPanelTimming(int* width, int* height);
S32 DevUpdateLogoImg(char* logo_dir);

// Keys are full names ("ubootenv.var.ispanelon").
S32 DevSetUbootEnv(const char* key, const char* value);
// A longer value is cut at DEV_UBOOTENV_VALUE_SIZE - 1 characters.
S32 DevGetUbootEnv(const char* key, char* value);

S32 DevSetWatchDog(VYR_BOOL onoff);
S32 DevClearWatchDog();

S32 GPIOSetOutput(unsigned int gpioNo, VYR_BOOL high);
S32 GPIOGetOutput(unsigned int gpioNo, VYR_BOOL* high);
S32 GPIOSetDirection(unsigned int gpioNo, VYR_BOOL input);
S32 GPIOGetDirection(unsigned int gpioNo, VYR_BOOL* input);
S32 GPIOGetInput(unsigned int gpioNo, VYR_BOOL* high);
S32 GPIOWriteBit(unsigned int gpioNo, VYR_BOOL highVolt);
S32 GPIOReadBit(unsigned int gpioNo, VYR_BOOL* highVolt);

// regAddrCount is 1 to 4: the register address is sent most significant byte first.
S32 I2CRead(unsigned int i2cNum, unsigned char devAddr, unsigned int regAddr, unsigned int regAddrCount,
            unsigned char* buf, unsigned int length);
S32 I2CWrite(unsigned int i2cNum, unsigned char devAddr, unsigned int regAddr, unsigned int regAddrCount,
             unsigned char* buf, unsigned int length);

// Kept for the interface; they do nothing.
S32 get_dev_type();
S32 get_project_id();
S32 read_config_bin_data(const char* dev_path, const char* cfg_path, const char* section, const char* key,
                         unsigned char* data_buf);
S32 TransBinReadDataToInt(unsigned char* data_buf, int* trans_val);
S32 EEP_WriteOneByte(int offset, unsigned char* data_buf);
S32 EEP_ReadOneByte(int offset, unsigned char* data_buf);
S32 EEP_WriteNByte(int offset, int data_len, unsigned char* data_buf);
S32 EEP_ReadNByte(int offset, int data_len, unsigned char* data_buf);
S32 IrWBAdjRead(unsigned int* irbuff);
S32 MacAddressCheck();
S32 SetLedDisturbingMode(int value);
#ifdef __cplusplus
}  // extern "C"
#endif

// The layer's own callers: the variable into a buffer of `size` bytes they
// own (a longer value is cut, the buffer always terminated); 0 or -1, and
// `value` untouched on failure.
S32 DevGetUbootEnvBounded(const char* key, char* value, size_t size);

#endif  // AMLAPI_DEVICE_H
