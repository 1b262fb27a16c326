#include "VbiCtrl.h"

#include "VyrVbiManager.h"

using android::VyrVbiManager;

int CVyrVbiCtrl::init() {
    return VyrVbiManager::instance()->Init();
}

int CVyrVbiCtrl::deInit() {
    return VyrVbiManager::instance()->DeInit();
}

int CVyrVbiCtrl::open() {
    return VyrVbiManager::instance()->Open();
}

int CVyrVbiCtrl::close() {
    return VyrVbiManager::instance()->Close();
}

int CVyrVbiCtrl::registVbiDataCB(VYR_MW_TTXCallback_f callback) {
    return VyrVbiManager::instance()->RegistVBIDataCallback(callback);
}

int CVyrVbiCtrl::unRegistDataCB() {
    return VyrVbiManager::instance()->UnRegistVBIDataCallback();
}
