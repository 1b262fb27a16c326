#include "VyrCommonLEDBase.h"

VyrCommonLEDInterface::~VyrCommonLEDInterface() = default;

VyrCommonLEDBase::VyrCommonLEDBase() = default;
VyrCommonLEDBase::~VyrCommonLEDBase() = default;
