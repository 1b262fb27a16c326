#include "VyrCommonDolbyDapAefBase.h"

VyrCommonDolbyDapAefInterface::~VyrCommonDolbyDapAefInterface() = default;

VyrCommonDolbyDapAefBase::VyrCommonDolbyDapAefBase() = default;
VyrCommonDolbyDapAefBase::~VyrCommonDolbyDapAefBase() = default;
