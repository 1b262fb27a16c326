#include "VyrCommonUniversalSerialBase.h"

VyrCommonUniversalSerialInterface::~VyrCommonUniversalSerialInterface() = default;

VyrCommonUniversalSerialBase::VyrCommonUniversalSerialBase() = default;
VyrCommonUniversalSerialBase::~VyrCommonUniversalSerialBase() = default;
