#include "VyrCommonUsbSerialBase.h"

VyrCommonUsbSerialInterface::~VyrCommonUsbSerialInterface() = default;

VyrCommonUsbSerialBase::VyrCommonUsbSerialBase() = default;
VyrCommonUsbSerialBase::~VyrCommonUsbSerialBase() = default;
