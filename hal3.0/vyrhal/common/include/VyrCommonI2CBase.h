#ifndef VYRCOMMONI2CBASE_H
#define VYRCOMMONI2CBASE_H
// I2C bus controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonI2CInterface.h"

class VyrCommonI2CBase : public VyrCommonI2CInterface {
public:
    static constexpr const char* kDefaultTag = "i2cBase";

    VyrCommonI2CBase();
    S32 getCapability(U32* i2cNum) override;
    S32 createGpioI2c(U32* i2cNum, U32 sclGpioNo, U32 sdaGpioNo) override;
    S32 destroyGpioI2c(U32 i2cNum) override;
    S32 read(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) override;
    S32 write(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) override;
    S32 setRate(U32 i2cNum, VYR_MW_I2C_RATE_E i2cRate) override;
    S32 setEnable(U32 i2cNum, VYR_BOOL enable) override;
    S32 EepInit(VYR_MW_EEPROM_TYPE enType, U16 u16BusNum, U16 u16SlaveID) override;
    S32 EepReadByte(U32 u32Address, U8* buf) override;
    S32 EepReadMulti(U32 u32Address, U8* buf, U32 u32Len) override;
    S32 EepWriteByte(U32 u32Address, U8 value) override;
    S32 EepWriteMulti(U32 u32Address, U8* buf, U32 u32Len) override;
    S32 EepDeInit() override;
    ~VyrCommonI2CBase() override;
};

#endif  // VYRCOMMONI2CBASE_H
