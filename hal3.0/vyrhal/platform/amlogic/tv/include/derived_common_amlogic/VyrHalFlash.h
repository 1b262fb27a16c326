#ifndef VYRHALFLASH_H
#define VYRHALFLASH_H
// Flash controller of the SoC. The board's bytes live in the flash EEPROM
// store (vyrflasheep.h), which the controllers call directly; this area's
// operations do nothing and report success.
#include "VyrCommonFlashBase.h"
#include "vyr_mw_mutex.h"

class VyrHalFlash : public VyrCommonFlashBase {
public:
    static VyrHalFlash* instance();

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
    ~VyrHalFlash() override;

private:
    VyrHalFlash();

    static VyrHalFlash* mFlash;
    static VyrMutex mLockInstance;

    // Kept for the layout the middleware knows; nothing uses them.
    HANDLE mFlashHandle;
    VYR_BOOL isFlashEepInited;
    VYR_BOOL isFlashEepDirty;
    U8 pFlashEepMirrorArray[45056];
};

#endif  // VYRHALFLASH_H
