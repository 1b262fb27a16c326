#include "VyrCommonFlashBase.h"

VyrCommonFlashInterface::~VyrCommonFlashInterface() = default;

VyrCommonFlashBase::VyrCommonFlashBase() = default;
VyrCommonFlashBase::~VyrCommonFlashBase() = default;
