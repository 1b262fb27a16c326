#include "VyrCommonAudioCtrlBase.h"

VyrCommonAudioCtrlInterface::~VyrCommonAudioCtrlInterface() = default;

VyrCommonAudioCtrlBase::VyrCommonAudioCtrlBase() = default;
VyrCommonAudioCtrlBase::~VyrCommonAudioCtrlBase() = default;
