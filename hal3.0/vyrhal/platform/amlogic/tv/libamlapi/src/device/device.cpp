// Device access functions over the SoC's device library, its sysfs files and
// the boot loader's environment.
#include "amlapi_device.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <log/log.h>

#include "vyrsoc/device.h"
#include "vyrsoc/sysfs.h"
#include "vyrsoc/ubootenv.h"

#undef LOG_TAG
#define LOG_TAG "hdi_device"

namespace {

// One zone's temperature in millidegrees; false when the zone cannot be read.
bool readZone(const char* path, long* milli) {
    char buf[8] = {0};  // at most 7 characters: the temperature text fits
    if (tvReadSysfs(path, buf, sizeof buf) != 0) {
        return false;
    }
    *milli = std::strtol(buf, nullptr, 10);
    return true;
}

// The SoC's 0/1 answer into a VYR_BOOL cell; -1 (cell untouched) for any other answer.
S32 storeLevel(int answer, VYR_BOOL* cell, const char* func, const char* lowText, const char* highText) {
    if (answer == 0 || answer == 1) {
        *cell = answer == 1 ? VYR_TRUE : VYR_FALSE;
        ALOGD(answer == 1 ? highText : lowText, func);
        return 0;
    }
    ALOGE("[func: %s][line: %d], failure!!!", func, __LINE__);
    return -1;
}

S32 i2cTransfer(bool write, unsigned int i2cNum, unsigned char devAddr, unsigned int regAddr,
                unsigned int regAddrCount, unsigned char* buf, unsigned int length, const char* func) {
    if (regAddrCount < 1 || regAddrCount > 4) {
        ALOGE("%s, regAddrCount is invalid!!!", func);
        return -1;
    }
    unsigned char addr[4] = {0};
    for (unsigned int i = 0; i < regAddrCount; ++i) {
        addr[i] = static_cast<unsigned char>((regAddr >> (8 * (regAddrCount - 1 - i))) & 0xFF);
    }
    ALOGD("%s, i2cNum = %u, devAddr = 0x%x, regAddr = 0x%x, regAddrCount = %u, length = %u", func, i2cNum,
          devAddr, regAddr, regAddrCount, length);
    return write ? AML_HAL_I2C_Write(i2cNum, devAddr, addr, regAddrCount, buf, length)
                 : AML_HAL_I2C_Read(i2cNum, devAddr, addr, regAddrCount, buf, length);
}

}  // namespace

extern "C" S32 DevGetEMMCID(char* id_buf) {
    if (id_buf == nullptr) {
        ALOGE("%s, get EMMC id error!!!\n", __func__);
        return -1;
    }
    S32 result = 0;
    if (tvReadSysfs("/sys/block/mmcblk0/device/cid", id_buf, DEV_EMMC_ID_SIZE) != 0) {
        ALOGE("%s, get EMMC id error!!!\n", __func__);
        result = -1;
    }
    ALOGD("%s, emmc id = %.*s\n", __func__, DEV_EMMC_ID_SIZE - 1, result == 0 ? id_buf : "");
    return result;
}

extern "C" S32 DevGetChipID(char* id_buf) {
    return AML_HAL_Get_Chip_ID(id_buf);
}

extern "C" S32 DevGetChipTemperature(unsigned int* pTemperature) {
    if (pTemperature == nullptr) {
        return -1;
    }
    S32 result = 0;
    long highest = 0;
    long milli = 0;
    if (readZone("/sys/class/thermal/thermal_zone0/temp", &milli)) {
        highest = milli;
    } else {
        ALOGE("%s, get zone0 temperature error!!!\n", __func__);
        result = -1;
    }
    if (readZone("/sys/class/thermal/thermal_zone1/temp", &milli)) {
        highest = milli > highest ? milli : highest;
    } else {
        ALOGD("%s, get zone1 temperature error or zone1 is not exist.\n", __func__);
    }
    if (readZone("/sys/class/thermal/thermal_zone2/temp", &milli)) {
        highest = milli > highest ? milli : highest;
    } else {
        ALOGD("%s, get zone2 temperature error or zone2 is not exist.\n", __func__);
    }
    int temp = static_cast<int>(highest / 1000);
    ALOGD("%s, chip temp = %d\n", __func__, temp);
    *pTemperature = static_cast<unsigned int>(temp);
    return result;
}

extern "C" S32 DevGetPanelTimming(int* width, int* height) {
    if (width == nullptr || height == nullptr) {
        return -1;
    }
    int result = AML_HAL_Get_Panel_Timming(width, height);
    if (result < 0) {
        ALOGE("%s, get panel timming error!!!\n", __func__);
    }
    ALOGD("%s, width=%d, height=%d\n", __func__, *width, *height);
    return result < 0 ? -1 : result;
}

extern "C" S32 DevUpdateLogoImg(char* logo_dir) {
    return AML_HAL_Update_Logo_Img(logo_dir);
}

extern "C" S32 DevSetUbootEnv(const char* key, const char* value) {
    ALOGD("%s, key = %s, value = %s\n", __func__, key ? key : "(null)", value ? value : "(null)");
    int result;
    {
        Ubootenv env;  // one object per call
        result = env.updateValue(key, value);
    }
    if (result < 0) {
        ALOGE("%s, set %s error!!!\n", __func__, key ? key : "(null)");
        return -1;
    }
    ALOGD("%s, set %s successfully.\n", __func__, key);
    return 0;
}

S32 DevGetUbootEnvBounded(const char* key, char* value, size_t size) {
    if (value == nullptr || size == 0) {
        ALOGE("%s, value buf is NULL!!!\n", "DevGetUbootEnv");
        return -1;
    }
    Ubootenv env;
    const char* found = env.getValue(key);
    if (found == nullptr) {
        ALOGE("%s, get %s error!!!\n", "DevGetUbootEnv", key ? key : "(null)");
        return -1;
    }
    size_t len = strnlen(found, size - 1);
    std::memcpy(value, found, len);
    value[len] = '\0';
    ALOGD("%s, value = %s\n", "DevGetUbootEnv", value);
    return 0;
}

extern "C" S32 DevGetUbootEnv(const char* key, char* value) {
    return DevGetUbootEnvBounded(key, value, DEV_UBOOTENV_VALUE_SIZE);
}

extern "C" S32 DevSetWatchDog(VYR_BOOL onoff) {
    int enable = onoff == VYR_TRUE ? 1 : 0;
    ALOGD("%s, enable = %d\n", __func__, enable);
    return AML_HAL_WDG_Enable(enable);
}

extern "C" S32 DevClearWatchDog() {
    return AML_HAL_WDG_Clear();
}

extern "C" S32 GPIOSetOutput(unsigned int gpioNo, VYR_BOOL high) {
    ALOGD("%s, is_output_high = %d", __func__, high == 1);
    return AML_HAL_GPIO_SetGpioOutput(gpioNo, high == 1);
}

extern "C" S32 GPIOGetOutput(unsigned int gpioNo, VYR_BOOL* high) {
    if (high == nullptr) {
        return -1;
    }
    return storeLevel(AML_HAL_GPIO_GetGpioOutput(gpioNo), high, __func__, "%s, gpio output status is low",
                      "%s, gpio output status is high");
}

extern "C" S32 GPIOSetDirection(unsigned int gpioNo, VYR_BOOL input) {
    ALOGD("%s, is_output = %d", __func__, input != 1);
    return AML_HAL_GPIO_SetDir(gpioNo, input != 1);
}

extern "C" S32 GPIOGetDirection(unsigned int gpioNo, VYR_BOOL* input) {
    if (input == nullptr) {
        return -1;
    }
    int dir = AML_HAL_GPIO_GetDir(gpioNo);
    if (dir == 0) {
        *input = VYR_TRUE;
        ALOGD("%s, gpio dir is input", __func__);
        return 0;
    }
    if (dir == 1) {
        *input = VYR_FALSE;
        ALOGD("%s, gpio dir is output", __func__);
        return 0;
    }
    ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
    return -1;
}

extern "C" S32 GPIOGetInput(unsigned int gpioNo, VYR_BOOL* high) {
    if (high == nullptr) {
        return -1;
    }
    if (AML_HAL_GPIO_GetDir(gpioNo) != 0) {
        ALOGE("[func: %s][line: %d], gpioNo[%d] direction is output.", __func__, __LINE__, gpioNo);
        return -1;
    }
    return storeLevel(AML_HAL_GPIO_ReadBit(gpioNo), high, __func__, "%s, gpio input status is low",
                      "%s, gpio input status is high");
}

extern "C" S32 GPIOWriteBit(unsigned int gpioNo, VYR_BOOL highVolt) {
    ALOGD("%s, is_high = %d", __func__, highVolt == 1);
    return AML_HAL_GPIO_WriteBit(gpioNo, highVolt == 1);
}

extern "C" S32 GPIOReadBit(unsigned int gpioNo, VYR_BOOL* highVolt) {
    if (highVolt == nullptr) {
        return -1;
    }
    return storeLevel(AML_HAL_GPIO_ReadBit(gpioNo), highVolt, __func__, "%s, gpio status is low",
                      "%s, gpio status is high");
}

extern "C" S32 I2CRead(unsigned int i2cNum, unsigned char devAddr, unsigned int regAddr,
                       unsigned int regAddrCount, unsigned char* buf, unsigned int length) {
    return i2cTransfer(false, i2cNum, devAddr, regAddr, regAddrCount, buf, length, __func__);
}

extern "C" S32 I2CWrite(unsigned int i2cNum, unsigned char devAddr, unsigned int regAddr,
                        unsigned int regAddrCount, unsigned char* buf, unsigned int length) {
    return i2cTransfer(true, i2cNum, devAddr, regAddr, regAddrCount, buf, length, __func__);
}

extern "C" S32 get_dev_type() {
    return 0;
}
extern "C" S32 get_project_id() {
    return 0;
}
extern "C" S32 read_config_bin_data(const char*, const char*, const char*, const char*, unsigned char*) {
    return 0;
}
extern "C" S32 TransBinReadDataToInt(unsigned char*, int*) {
    return 0;
}
extern "C" S32 EEP_WriteOneByte(int, unsigned char*) {
    return 0;
}
extern "C" S32 EEP_ReadOneByte(int, unsigned char*) {
    return 0;
}
extern "C" S32 EEP_WriteNByte(int, int, unsigned char*) {
    return 0;
}
extern "C" S32 EEP_ReadNByte(int, int, unsigned char*) {
    return 0;
}
extern "C" S32 IrWBAdjRead(unsigned int*) {
    return 0;
}
extern "C" S32 MacAddressCheck() {
    return 0;
}
extern "C" S32 SetLedDisturbingMode(int) {
    return -1;
}
