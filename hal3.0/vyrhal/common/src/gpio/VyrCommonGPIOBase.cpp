#include "VyrCommonGPIOBase.h"

VyrCommonGPIOInterface::~VyrCommonGPIOInterface() = default;

VyrCommonGPIOBase::VyrCommonGPIOBase() = default;
VyrCommonGPIOBase::~VyrCommonGPIOBase() = default;
