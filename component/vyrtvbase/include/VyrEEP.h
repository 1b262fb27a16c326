#pragma once
// Five private windows of the flash EEPROM, one per owner, at absolute
// addresses (both ends included, 509 addresses each):
//   TV 0x8A00-0x8BFC, Network 0x8C00-0x8DFC, APP 0x8E00-0x8FFC,
//   BT 0x9000-0x91FC, AT 0xA400-0xA5FC.
// A call reaching outside its window (a negative length too) returns -1 with a
// log line and sends nothing; a block call with a null buffer returns -1.
// Otherwise the SystemSetting flash-EEPROM command's result. One int per byte.
// Note the order: Get...Multi(address, length, buf), Set...Multi(address, buf, length).

class CVyrEEP {
public:
#define VYR_EEP_REGION(R)                                             \
    int Get##R##FlashEepByte(int u32Address);                         \
    int Get##R##FlashEepMulti(int u32Address, int u32Len, int* pBuf); \
    int Set##R##FlashEepByte(int u32Address, int value);              \
    int Set##R##FlashEepMulti(int u32Address, int* pBuf, int u32Len);
    VYR_EEP_REGION(TV)
    VYR_EEP_REGION(Network)
    VYR_EEP_REGION(APP)
    VYR_EEP_REGION(BT)
    VYR_EEP_REGION(AT)
#undef VYR_EEP_REGION

    // Commits pending writes; never refused here.
    int SetFlashEepFlush();
};
