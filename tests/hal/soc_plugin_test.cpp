// An area's SoC controller plugs into the factory by defining its hook; the
// factory then hands out that controller's singleton, and debug mode still
// hands out the area's default object.
#include <gtest/gtest.h>

#include "VyrCommonFlashBase.h"
#include "VyrCommonHal.h"
#include "VyrInternalHal.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrhal_soc_objects.h"

namespace {

class FakeSocFlash : public VyrCommonFlashBase {
public:
    static FakeSocFlash* instance() {
        ++created;
        static FakeSocFlash* object = new FakeSocFlash();
        return object;
    }
    static int created;
};
int FakeSocFlash::created = 0;

}  // namespace

VyrCommonFlashInterface* vyrhalSocFlash() {
    return FakeSocFlash::instance();
}

TEST(SocPlugin, FactoryHandsOutTheSocSingletonOnce) {
    VyrCommonFlashInterface* flash = VyrCommonHal::getCommonFlashInterface();
    EXPECT_EQ(static_cast<VyrCommonFlashInterface*>(FakeSocFlash::instance()), flash);
    EXPECT_EQ(flash, VyrInternalHal::getCommonFlashInterface());
    FakeSocFlash::created = 0;
    EXPECT_EQ(flash, VyrCommonHal::getCommonFlashInterface());
    EXPECT_EQ(flash, VyrInternalHal::getCommonFlashInterface());
    EXPECT_EQ(0, FakeSocFlash::created) << "each factory caches the SoC object";

    vyrhal::testhook::debugClientConnected(1);
    VyrCommonFlashInterface* debugObject = VyrCommonHal::getCommonFlashInterface();
    vyrhal::testhook::debugClientDisconnected();
    EXPECT_NE(flash, debugObject);
    EXPECT_EQ(nullptr, dynamic_cast<FakeSocFlash*>(debugObject));
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonFlashBase*>(debugObject));

    // Areas without a SoC controller keep their default object.
    EXPECT_NE(nullptr, dynamic_cast<VyrCommonFlashBase*>(flash));
}
