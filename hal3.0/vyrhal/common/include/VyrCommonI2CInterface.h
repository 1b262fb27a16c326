#ifndef VYRCOMMONI2CINTERFACE_H
#define VYRCOMMONI2CINTERFACE_H
// I2C bus controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

// The I2C EEPROM chip of EepInit.
typedef enum : int {
    VYR_MW_EEPROM_24C01 = 0,
    VYR_MW_EEPROM_24C02,
    VYR_MW_EEPROM_24C04,
    VYR_MW_EEPROM_24C08,
    VYR_MW_EEPROM_24C16,
    VYR_MW_EEPROM_24C32,
    VYR_MW_EEPROM_24C64,
    VYR_MW_EEPROM_24C128,
    VYR_MW_EEPROM_24C256,
    VYR_MW_EEPROM_24C512,
    VYR_MW_EEPROM_24C1024,
} VYR_MW_EEPROM_TYPE;

class VyrCommonI2CInterface {
public:
    // The destructor pair leads the virtual table of this area; operations
    // follow it in their fixed order.
    virtual ~VyrCommonI2CInterface();
    virtual S32 getCapability(U32* i2cNum) = 0;
    virtual S32 createGpioI2c(U32* i2cNum, U32 sclGpioNo, U32 sdaGpioNo) = 0;
    virtual S32 destroyGpioI2c(U32 i2cNum) = 0;
    virtual S32 read(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) = 0;
    virtual S32 write(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) = 0;
    virtual S32 setRate(U32 i2cNum, VYR_MW_I2C_RATE_E i2cRate) = 0;
    virtual S32 setEnable(U32 i2cNum, VYR_BOOL enable) = 0;
    virtual S32 EepInit(VYR_MW_EEPROM_TYPE enType, U16 u16BusNum, U16 u16SlaveID) = 0;
    virtual S32 EepReadByte(U32 u32Address, U8* buf) = 0;
    virtual S32 EepReadMulti(U32 u32Address, U8* buf, U32 u32Len) = 0;
    virtual S32 EepWriteByte(U32 u32Address, U8 value) = 0;
    virtual S32 EepWriteMulti(U32 u32Address, U8* buf, U32 u32Len) = 0;
    virtual S32 EepDeInit() = 0;
};

#endif  // VYRCOMMONI2CINTERFACE_H
