#include "VyrCommonVinputBase.h"

VyrCommonVinputInterface::~VyrCommonVinputInterface() = default;

VyrCommonVinputBase::VyrCommonVinputBase() = default;
VyrCommonVinputBase::~VyrCommonVinputBase() = default;
