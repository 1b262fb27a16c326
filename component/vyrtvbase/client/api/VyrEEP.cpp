#define LOG_TAG "TVBASECLi@CVyrEEP"

#include "VyrEEP.h"

#include <stdint.h>

#include <log/log.h>

#include "SystemSetting.h"

using android::SystemSetting;

namespace {

const int kWindowBytes = 509;

// The block [address, address + len) inside [first, first + 509); the end in
// 64 bits so a huge length cannot wrap back into the window.
bool inside(const char* fn, int first, int address, int64_t len) {
    int64_t last = static_cast<int64_t>(first) + kWindowBytes - 1;
    if (address < first || address > last || len < 0 || static_cast<int64_t>(address) + len - 1 > last) {
        ALOGI("function = %s,u32Address cross-border,so return ", fn);
        return false;
    }
    return true;
}

}  // namespace

#define VYR_EEP_REGION(R, first)                                                                             \
    int CVyrEEP::Get##R##FlashEepByte(int u32Address) {                                                      \
        if (!inside(__func__, first, u32Address, 1)) {                                                       \
            return -1;                                                                                       \
        }                                                                                                    \
        return SystemSetting::instance()->getFlashEepByte(u32Address);                                       \
    }                                                                                                        \
    int CVyrEEP::Get##R##FlashEepMulti(int u32Address, int u32Len, int* pBuf) {                              \
        if (!inside(__func__, first, u32Address, u32Len)) {                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        return pBuf == nullptr ? -1 : SystemSetting::instance()->getFlashEepMulti(u32Address, pBuf, u32Len); \
    }                                                                                                        \
    int CVyrEEP::Set##R##FlashEepByte(int u32Address, int value) {                                           \
        if (!inside(__func__, first, u32Address, 1)) {                                                       \
            return -1;                                                                                       \
        }                                                                                                    \
        return SystemSetting::instance()->setFlashEepByte(u32Address, value);                                \
    }                                                                                                        \
    int CVyrEEP::Set##R##FlashEepMulti(int u32Address, int* pBuf, int u32Len) {                              \
        if (!inside(__func__, first, u32Address, u32Len)) {                                                  \
            return -1;                                                                                       \
        }                                                                                                    \
        return pBuf == nullptr ? -1 : SystemSetting::instance()->setFlashEepMulti(u32Address, pBuf, u32Len); \
    }

VYR_EEP_REGION(TV, 0x8A00)
VYR_EEP_REGION(Network, 0x8C00)
VYR_EEP_REGION(APP, 0x8E00)
VYR_EEP_REGION(BT, 0x9000)
VYR_EEP_REGION(AT, 0xA400)
#undef VYR_EEP_REGION

int CVyrEEP::SetFlashEepFlush() {
    return SystemSetting::instance()->setFlashEepFlush();
}
