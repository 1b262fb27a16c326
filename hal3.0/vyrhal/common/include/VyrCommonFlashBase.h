#ifndef VYRCOMMONFLASHBASE_H
#define VYRCOMMONFLASHBASE_H
// Flash EEPROM controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonFlashInterface.h"

class VyrCommonFlashBase : public VyrCommonFlashInterface {
public:
    static constexpr const char* kDefaultTag = "Common_flash";

    VyrCommonFlashBase();
    S32 openByName(CHAR* name) override;
    S32 read(U64 address, U8* buf, U32 len, U32 flags) override;
    S32 write(U64 address, U8* buf, U32 len, U32 flags) override;
    S32 close() override;
    S32 openFlashEep() override;
    S32 closeFlashEep() override;
    S32 readFlashEep(U64 address, U8* buf, U32 len) override;
    S32 writeFlashEep(U64 address, U8* buf, U32 len) override;
    S32 FlashEepInit() override;
    S32 FlashEepReadByte(U32 address, U8* value) override;
    S32 FlashEepReadMulti(U32 address, U8* buf, U32 len) override;
    S32 FlashEepWriteByte(U32 address, U8 value) override;
    S32 FlashEepWriteMulti(U32 address, U8* buf, U32 len) override;
    S32 FlashEepFlush() override;
    S32 FlashEepDeInit() override;
    S32 getFlashEepDirtyState(VYR_BOOL* dirty) override;
    S32 upgradeAllFlashEep(const CHAR* path) override;
    S32 backupFlashEep(const CHAR* path) override;
    ~VyrCommonFlashBase() override;
};

#endif  // VYRCOMMONFLASHBASE_H
