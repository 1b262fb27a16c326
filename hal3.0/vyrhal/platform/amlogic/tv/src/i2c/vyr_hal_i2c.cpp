// The I2C controller: register transfers through the device functions.
#include "VyrHalI2C.h"

#include <log/log.h>

#include "amlapi_device.h"
#include "vyrhal_soc_instance.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@I2C"

VyrHalI2C* VyrHalI2C::mI2C = nullptr;
VyrMutex VyrHalI2C::mLockInstance;

VyrHalI2C::VyrHalI2C() = default;
VyrHalI2C::~VyrHalI2C() = default;

VyrHalI2C* VyrHalI2C::instance() {
    return vyrhal::createOnce(mI2C, mLockInstance, [] { return new VyrHalI2C(); });
}

VyrCommonI2CInterface* vyrhalSocI2C() {
    return VyrHalI2C::instance();
}

S32 VyrHalI2C::read(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) {
    if (I2CRead(i2cNum, devAddr, regAddr, regAddrCount, buf, length) < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}

S32 VyrHalI2C::write(U32 i2cNum, U8 devAddr, U32 regAddr, U32 regAddrCount, U8* buf, U32 length) {
    if (I2CWrite(i2cNum, devAddr, regAddr, regAddrCount, buf, length) < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}

S32 VyrHalI2C::getCapability(U32*) {
    return 0;
}
S32 VyrHalI2C::createGpioI2c(U32*, U32, U32) {
    return 0;
}
S32 VyrHalI2C::destroyGpioI2c(U32) {
    return 0;
}
S32 VyrHalI2C::setRate(U32, VYR_MW_I2C_RATE_E) {
    return 0;
}
S32 VyrHalI2C::setEnable(U32, VYR_BOOL) {
    return 0;
}
S32 VyrHalI2C::EepInit(VYR_MW_EEPROM_TYPE, U16, U16) {
    return 0;
}
S32 VyrHalI2C::EepReadByte(U32, U8*) {
    return 0;
}
S32 VyrHalI2C::EepReadMulti(U32, U8*, U32) {
    return 0;
}
S32 VyrHalI2C::EepWriteByte(U32, U8) {
    return 0;
}
S32 VyrHalI2C::EepWriteMulti(U32, U8*, U32) {
    return 0;
}
S32 VyrHalI2C::EepDeInit() {
    return 0;
}
