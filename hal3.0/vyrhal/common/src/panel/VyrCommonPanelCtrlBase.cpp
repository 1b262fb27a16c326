#include "VyrCommonPanelCtrlBase.h"

VyrCommonPanelCtrlInterface::~VyrCommonPanelCtrlInterface() = default;

VyrCommonPanelCtrlBase::VyrCommonPanelCtrlBase() = default;
VyrCommonPanelCtrlBase::~VyrCommonPanelCtrlBase() = default;
