#ifndef VYRHALI2C_H
#define VYRHALI2C_H
// I2C controller of the SoC: register reads and writes on its buses. The
// other operations accept every call and do nothing (the layer's EEPROM is
// the flash store, not an I2C chip).
#include "VyrCommonI2CBase.h"
#include "vyr_mw_mutex.h"

class VyrHalI2C : public VyrCommonI2CBase {
public:
    static VyrHalI2C* instance();

    ~VyrHalI2C() override;
    S32 getCapability(U32* i2cNum) override;
    S32 createGpioI2c(U32* i2cNum, U32 sclGpioNo, U32 sdaGpioNo) override;
    S32 destroyGpioI2c(U32 i2cNum) override;
    // regAddrCount is 1 to 4; -1 on any failure.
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

private:
    VyrHalI2C();

    static VyrHalI2C* mI2C;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALI2C_H
