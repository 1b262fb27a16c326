#ifndef VYRCOMMONFLASHINTERFACE_H
#define VYRCOMMONFLASHINTERFACE_H
// Flash EEPROM controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonFlashInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 openByName(CHAR* name) = 0;
    virtual S32 read(U64 address, U8* buf, U32 len, U32 flags) = 0;
    virtual S32 write(U64 address, U8* buf, U32 len, U32 flags) = 0;
    virtual S32 close() = 0;
    virtual S32 openFlashEep() = 0;
    virtual S32 closeFlashEep() = 0;
    virtual S32 readFlashEep(U64 address, U8* buf, U32 len) = 0;
    virtual S32 writeFlashEep(U64 address, U8* buf, U32 len) = 0;
    virtual S32 FlashEepInit() = 0;
    virtual S32 FlashEepReadByte(U32 address, U8* value) = 0;
    virtual S32 FlashEepReadMulti(U32 address, U8* buf, U32 len) = 0;
    virtual S32 FlashEepWriteByte(U32 address, U8 value) = 0;
    virtual S32 FlashEepWriteMulti(U32 address, U8* buf, U32 len) = 0;
    virtual S32 FlashEepFlush() = 0;
    virtual S32 FlashEepDeInit() = 0;
    virtual S32 getFlashEepDirtyState(VYR_BOOL* dirty) = 0;
    virtual S32 upgradeAllFlashEep(const CHAR* path) = 0;
    virtual S32 backupFlashEep(const CHAR* path) = 0;
    virtual ~VyrCommonFlashInterface();
};

#endif  // VYRCOMMONFLASHINTERFACE_H
