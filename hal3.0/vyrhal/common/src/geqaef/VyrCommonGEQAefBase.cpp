#include "VyrCommonGEQAefBase.h"

VyrCommonGEQAefInterface::~VyrCommonGEQAefInterface() = default;

VyrCommonGEQAefBase::VyrCommonGEQAefBase() = default;
VyrCommonGEQAefBase::~VyrCommonGEQAefBase() = default;
