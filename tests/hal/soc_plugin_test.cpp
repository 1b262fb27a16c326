// An area's SoC controller plugs into the factory by defining its hook; the
// factory then hands out that controller's singleton, and debug mode still
// hands out the area's default object.
#include <gtest/gtest.h>

#include "VyrCommonEMICtrlBase.h"
#include "VyrCommonHal.h"
#include "VyrInternalHal.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrhal_soc_objects.h"

namespace {

class FakeSocEMICtrl : public VyrCommonEMICtrlBase {
public:
    static FakeSocEMICtrl* instance() {
        ++created;
        static FakeSocEMICtrl* object = new FakeSocEMICtrl();
        return object;
    }
    static int created;
};
int FakeSocEMICtrl::created = 0;

}  // namespace

VyrCommonEMICtrlInterface* vyrhalSocEMICtrl() {
    return FakeSocEMICtrl::instance();
}

TEST(SocPlugin, FactoryHandsOutTheSocSingletonOnce) {
    VyrCommonEMICtrlInterface* emi = VyrCommonHal::getCommonEMICtrlInterface();
    EXPECT_EQ(static_cast<VyrCommonEMICtrlInterface*>(FakeSocEMICtrl::instance()), emi);
    EXPECT_EQ(emi, VyrInternalHal::getCommonEMICtrlInterface());
    FakeSocEMICtrl::created = 0;
    EXPECT_EQ(emi, VyrCommonHal::getCommonEMICtrlInterface());
    EXPECT_EQ(emi, VyrInternalHal::getCommonEMICtrlInterface());
    EXPECT_EQ(0, FakeSocEMICtrl::created) << "each factory caches the SoC object";

    vyrhal::testhook::debugClientConnected(1);
    VyrCommonEMICtrlInterface* debugObject = VyrCommonHal::getCommonEMICtrlInterface();
    vyrhal::testhook::debugClientDisconnected();
    EXPECT_NE(emi, debugObject);
    EXPECT_EQ(nullptr, dynamic_cast<FakeSocEMICtrl*>(debugObject));
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonEMICtrlBase*>(debugObject));

    // Areas without a SoC controller keep their default object.
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonEMICtrlBase*>(emi));
}
