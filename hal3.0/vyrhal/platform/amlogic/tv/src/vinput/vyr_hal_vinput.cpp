#include "VyrHalVinput.h"

#include <log/log.h>
#include <memory>
#include <new>

#include "haltools_irinput.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@vinput"

KEY_MAP_TYPE KeyMap[16] = {{518, 491}, {398, 582}, {399, 583}, {400, 692},      {401, 693}, {714, 504},
                           {713, 525}, {719, 524}, {511, 689}, {512, 485},      {158, 716}, {519, 492},
                           {704, 704}, {520, 493}, {735, 687}, {0xFFFF, 0xFFFF}};

namespace {

constexpr size_t kPathBufferSize = 202;
constexpr ssize_t kPathMax = 200;
char AMLRemoteDevName[] = "aml_keypad";

// The keypad's path: absent before the first key and after deInit, empty
// until the device was found. Callers report keys from one thread.
std::unique_ptr<char[]> mPIrDev;

}  // namespace

U32 AndroidMapToLinux(U32 KeyCode) {
    for (const KEY_MAP_TYPE& entry : KeyMap) {
        if (entry.Linux_Keycode == 0xFFFF) {
            break;
        }
        if (entry.Android_Keycode == KeyCode) {
            return entry.Linux_Keycode;
        }
    }
    return KeyCode;
}

VyrHalVinput* VyrHalVinput::mVinput = nullptr;
VyrMutex VyrHalVinput::mLockInstance;

VyrHalVinput::VyrHalVinput() = default;
VyrHalVinput::~VyrHalVinput() = default;

VyrHalVinput* VyrHalVinput::instance() {
    Autolock hold(mLockInstance);
    if (mVinput == nullptr) {
        mVinput = new VyrHalVinput();
    }
    return mVinput;
}

VyrCommonVinputInterface* vyrhalSocVinput() {
    return VyrHalVinput::instance();
}

S32 VyrHalVinput::init() {
    return 0;
}

S32 VyrHalVinput::deInit() {
    mPIrDev.reset();
    return 0;
}

S32 VyrHalVinput::reportKeyEvent(int iKeyValue, int iStatus) {
    if (!mPIrDev) {
        mPIrDev.reset(new (std::nothrow) char[kPathBufferSize]());
        if (!mPIrDev) {
            return -1;
        }
    }
    U32 code = AndroidMapToLinux(static_cast<U32>(iKeyValue));
    ALOGE(" iKeyValue:0x%x    ", code);
    if (mPIrDev[0] == '\0' && haltools_irInput_getDev(mPIrDev.get(), kPathMax, AMLRemoteDevName) < 0) {
        return -1;
    }
    return haltools_irInput_reportKey(mPIrDev.get(), static_cast<int>(code), iStatus != 0) < 0 ? -1 : 0;
}

S32 VyrHalVinput::reportMouseState(int, int, int) {
    return -2;
}
