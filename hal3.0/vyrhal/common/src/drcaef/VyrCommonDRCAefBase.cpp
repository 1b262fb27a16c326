#include "VyrCommonDRCAefBase.h"

VyrCommonDRCAefInterface::~VyrCommonDRCAefInterface() = default;

VyrCommonDRCAefBase::VyrCommonDRCAefBase() = default;
VyrCommonDRCAefBase::~VyrCommonDRCAefBase() = default;
