#pragma once
// The applications' facade over VyrVbiManager.
#include "vyr_mw_vbi_common.h"

class CVyrVbiCtrl {
public:
    int init();
    int deInit();
    int open();
    int close();
    int registVbiDataCB(VYR_MW_TTXCallback_f callback);
    int unRegistDataCB();
};
