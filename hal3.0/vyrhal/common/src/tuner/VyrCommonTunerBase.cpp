#include "VyrCommonTunerBase.h"

VyrCommonTunerInterface::~VyrCommonTunerInterface() = default;

VyrCommonTunerBase::VyrCommonTunerBase() = default;
VyrCommonTunerBase::~VyrCommonTunerBase() = default;
