#include "VyrCommonSRSAefBase.h"

VyrCommonSRSAefInterface::~VyrCommonSRSAefInterface() = default;

VyrCommonSRSAefBase::VyrCommonSRSAefBase() = default;
VyrCommonSRSAefBase::~VyrCommonSRSAefBase() = default;
