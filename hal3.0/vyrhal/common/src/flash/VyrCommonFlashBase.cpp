#include "VyrCommonFlashBase.h"

#include "vyrhal_report.h"

VyrCommonFlashInterface::~VyrCommonFlashInterface() = default;

VyrCommonFlashBase::VyrCommonFlashBase() = default;
VyrCommonFlashBase::~VyrCommonFlashBase() = default;

S32 VyrCommonFlashBase::openByName(CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::read(U64, U8*, U32, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::write(U64, U8*, U32, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::close() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::openFlashEep() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::closeFlashEep() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::readFlashEep(U64, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::writeFlashEep(U64, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepReadByte(U32, U8*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepReadMulti(U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepWriteByte(U32, U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepWriteMulti(U32, U8*, U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepFlush() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::FlashEepDeInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::getFlashEepDirtyState(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::upgradeAllFlashEep(const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonFlashBase::backupFlashEep(const CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
