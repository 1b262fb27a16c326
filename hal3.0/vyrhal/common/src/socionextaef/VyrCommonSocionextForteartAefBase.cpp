#include "VyrCommonSocionextForteartAefBase.h"

VyrCommonSocionextForteartAefInterface::~VyrCommonSocionextForteartAefInterface() = default;

VyrCommonSocionextForteartAefBase::VyrCommonSocionextForteartAefBase() = default;
VyrCommonSocionextForteartAefBase::~VyrCommonSocionextForteartAefBase() = default;
