#include "VyrCommonPlatformAefBase.h"

VyrCommonPlatformAefInterface::~VyrCommonPlatformAefInterface() = default;

VyrCommonPlatformAefBase::VyrCommonPlatformAefBase() = default;
VyrCommonPlatformAefBase::~VyrCommonPlatformAefBase() = default;
