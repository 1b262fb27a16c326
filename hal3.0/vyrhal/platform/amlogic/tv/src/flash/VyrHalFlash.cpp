#include "VyrHalFlash.h"

#include "vyrhal_soc_objects.h"

VyrHalFlash* VyrHalFlash::mFlash = nullptr;
VyrMutex VyrHalFlash::mLockInstance;

VyrHalFlash::VyrHalFlash() = default;
VyrHalFlash::~VyrHalFlash() = default;

VyrHalFlash* VyrHalFlash::instance() {
    Autolock lock(mLockInstance);
    if (mFlash == nullptr) {
        mFlash = new VyrHalFlash();
    }
    return mFlash;
}

S32 VyrHalFlash::openByName(CHAR*) {
    return 0;
}
S32 VyrHalFlash::read(U64, U8*, U32, U32) {
    return 0;
}
S32 VyrHalFlash::write(U64, U8*, U32, U32) {
    return 0;
}
S32 VyrHalFlash::close() {
    return 0;
}
S32 VyrHalFlash::openFlashEep() {
    return 0;
}
S32 VyrHalFlash::closeFlashEep() {
    return 0;
}
S32 VyrHalFlash::readFlashEep(U64, U8*, U32) {
    return 0;
}
S32 VyrHalFlash::writeFlashEep(U64, U8*, U32) {
    return 0;
}
S32 VyrHalFlash::FlashEepInit() {
    return 0;
}
S32 VyrHalFlash::FlashEepReadByte(U32, U8*) {
    return 0;
}
S32 VyrHalFlash::FlashEepReadMulti(U32, U8*, U32) {
    return 0;
}
S32 VyrHalFlash::FlashEepWriteByte(U32, U8) {
    return 0;
}
S32 VyrHalFlash::FlashEepWriteMulti(U32, U8*, U32) {
    return 0;
}
S32 VyrHalFlash::FlashEepFlush() {
    return 0;
}
S32 VyrHalFlash::FlashEepDeInit() {
    return 0;
}
S32 VyrHalFlash::getFlashEepDirtyState(VYR_BOOL*) {
    return 0;
}
S32 VyrHalFlash::upgradeAllFlashEep(const CHAR*) {
    return 0;
}
S32 VyrHalFlash::backupFlashEep(const CHAR*) {
    return 0;
}

VyrCommonFlashInterface* vyrhalSocFlash() {
    return VyrHalFlash::instance();
}
