// The flash area of the factory: its SoC object does nothing and reports
// success; the default class answers "not supported".
#include <gtest/gtest.h>

#include <string>

#include "VyrCommonFlashBase.h"
#include "VyrCommonHal.h"
#include "VyrHalFlash.h"
#include "VyrInternalHal.h"
#include "vyrtest/capture.h"

TEST(FlashArea, FactoryHandsOutTheSocObjectWhoseOperationsDoNothing) {
    VyrCommonFlashInterface* flash = VyrCommonHal::getCommonFlashInterface();
    ASSERT_EQ(flash, static_cast<VyrCommonFlashInterface*>(VyrHalFlash::instance()));
    EXPECT_EQ(VyrInternalHal::getCommonFlashInterface(), flash);
    U8 buf[4] = {1, 2, 3, 4};
    VYR_BOOL dirty = VYR_TRUE;
    char name[] = "eep";
    vyrtest::CaptureFd out(1);
    const S32 results[] = {
        flash->openByName(name),
        flash->read(0, buf, 4, 0),
        flash->write(0, buf, 4, 0),
        flash->close(),
        flash->openFlashEep(),
        flash->closeFlashEep(),
        flash->readFlashEep(0, buf, 4),
        flash->writeFlashEep(0, buf, 4),
        flash->FlashEepInit(),
        flash->FlashEepReadByte(0, buf),
        flash->FlashEepReadMulti(0, buf, 4),
        flash->FlashEepWriteByte(0, 9),
        flash->FlashEepWriteMulti(0, buf, 4),
        flash->FlashEepFlush(),
        flash->FlashEepDeInit(),
        flash->getFlashEepDirtyState(&dirty),
        flash->upgradeAllFlashEep("/x"),
        flash->backupFlashEep("/x"),
    };
    for (S32 rc : results) {
        EXPECT_EQ(rc, 0);
    }
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(dirty, VYR_TRUE);
    EXPECT_EQ(out.finish(), "");
}

TEST(FlashArea, DefaultClassAnswersNotSupported) {
    VyrCommonFlashBase base;
    U8 value = 0;
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(base.FlashEepReadByte(10, &value), -2);
    EXPECT_EQ(base.getFlashEepDirtyState(nullptr), -2) << "no pointer checks in this area";
    EXPECT_EQ(base.backupFlashEep("/x"), -2);
    std::string text = out.finish();
    EXPECT_NE(text.find("[I:ATVMW@Common_flash]function: FlashEepReadByte ,line "), std::string::npos)
        << text;
    EXPECT_NE(text.find("[I:ATVMW@Common_flash]function: backupFlashEep ,line "), std::string::npos);
}
