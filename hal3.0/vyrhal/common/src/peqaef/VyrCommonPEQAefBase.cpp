#include "VyrCommonPEQAefBase.h"

VyrCommonPEQAefInterface::~VyrCommonPEQAefInterface() = default;

VyrCommonPEQAefBase::VyrCommonPEQAefBase() = default;
VyrCommonPEQAefBase::~VyrCommonPEQAefBase() = default;
