#include "VyrCommonI2CBase.h"

#include "vyrhal_report.h"

VyrCommonI2CInterface::~VyrCommonI2CInterface() = default;

VyrCommonI2CBase::VyrCommonI2CBase() = default;
VyrCommonI2CBase::~VyrCommonI2CBase() = default;

S32 VyrCommonI2CBase::getCapability(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::createGpioI2c(U32*, U32, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::destroyGpioI2c(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::read(U32, U8, U32, U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::write(U32, U8, U32, U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::setRate(U32, VYR_MW_I2C_RATE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::setEnable(U32, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepInit(VYR_MW_EEPROM_TYPE, U16, U16) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepReadByte(U32, U8*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepReadMulti(U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepWriteByte(U32, U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepWriteMulti(U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonI2CBase::EepDeInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
