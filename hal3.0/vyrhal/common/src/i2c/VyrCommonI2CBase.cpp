#include "VyrCommonI2CBase.h"

VyrCommonI2CInterface::~VyrCommonI2CInterface() = default;

VyrCommonI2CBase::VyrCommonI2CBase() = default;
VyrCommonI2CBase::~VyrCommonI2CBase() = default;
