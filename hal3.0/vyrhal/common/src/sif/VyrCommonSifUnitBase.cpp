#include "VyrCommonSifUnitBase.h"

VyrCommonSifUnitInterface::~VyrCommonSifUnitInterface() = default;

VyrCommonSifUnitBase::VyrCommonSifUnitBase() = default;
VyrCommonSifUnitBase::~VyrCommonSifUnitBase() = default;
