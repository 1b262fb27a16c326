#include "VyrCommonPmocBase.h"

VyrCommonPmocInterface::~VyrCommonPmocInterface() = default;

VyrCommonPmocBase::VyrCommonPmocBase() = default;
VyrCommonPmocBase::~VyrCommonPmocBase() = default;
