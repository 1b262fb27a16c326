#include "VyrCommonAmplifierBase.h"

VyrCommonAmplifierInterface::~VyrCommonAmplifierInterface() = default;

VyrCommonAmplifierBase::VyrCommonAmplifierBase() = default;
VyrCommonAmplifierBase::~VyrCommonAmplifierBase() = default;
