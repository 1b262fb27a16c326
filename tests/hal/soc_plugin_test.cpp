// An area's SoC controller plugs into the factory by defining its hook (the
// EMI controller here); the factory then hands out that controller's
// singleton, and debug mode still hands out the area's default object.
#include <gtest/gtest.h>

#include "VyrCommonEMICtrlBase.h"
#include "VyrCommonHal.h"
#include "VyrHalEMICtrl.h"
#include "VyrInternalHal.h"
#include "vyrhal_dbg_test_hook.h"

TEST(SocPlugin, FactoryHandsOutTheSocSingletonOnce) {
    VyrCommonEMICtrlInterface* emi = VyrCommonHal::getCommonEMICtrlInterface();
    EXPECT_EQ(static_cast<VyrCommonEMICtrlInterface*>(VyrHalEMICtrl::instance()), emi);
    EXPECT_EQ(emi, VyrInternalHal::getCommonEMICtrlInterface());
    EXPECT_EQ(emi, VyrCommonHal::getCommonEMICtrlInterface()) << "each factory caches the SoC object";
    EXPECT_EQ(emi, VyrInternalHal::getCommonEMICtrlInterface());

    vyrhal::testhook::debugClientConnected(1);
    VyrCommonEMICtrlInterface* debugObject = VyrCommonHal::getCommonEMICtrlInterface();
    EXPECT_EQ(debugObject, VyrCommonHal::getCommonEMICtrlInterface());
    EXPECT_EQ(emi, VyrInternalHal::getCommonEMICtrlInterface()) << "the internal factory has no debug switch";
    vyrhal::testhook::debugClientDisconnected();
    EXPECT_NE(emi, debugObject);
    EXPECT_EQ(nullptr, dynamic_cast<VyrHalEMICtrl*>(debugObject));
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonEMICtrlBase*>(debugObject));
    EXPECT_EQ(emi, VyrCommonHal::getCommonEMICtrlInterface()) << "the SoC object comes back";

    // The SoC class keeps the default class as its base.
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonEMICtrlBase*>(emi));
}
