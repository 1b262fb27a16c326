#include "VyrCommonLsadcBase.h"

VyrCommonLsadcInterface::~VyrCommonLsadcInterface() = default;

VyrCommonLsadcBase::VyrCommonLsadcBase() = default;
VyrCommonLsadcBase::~VyrCommonLsadcBase() = default;
