#include "VyrHalUniversalSerial.h"

#include <log/log.h>

#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@UniversalSerial"

VyrHalUniversalSerial* VyrHalUniversalSerial::mUniversalSerial = nullptr;
VyrMutex VyrHalUniversalSerial::mLockInstance;

VyrHalUniversalSerial::VyrHalUniversalSerial() = default;
VyrHalUniversalSerial::~VyrHalUniversalSerial() = default;

VyrHalUniversalSerial* VyrHalUniversalSerial::instance() {
    Autolock hold(mLockInstance);
    if (mUniversalSerial == nullptr) {
        mUniversalSerial = new VyrHalUniversalSerial();
    }
    return mUniversalSerial;
}

VyrCommonUniversalSerialInterface* vyrhalSocUniversalSerial() {
    return VyrHalUniversalSerial::instance();
}

S32 VyrHalUniversalSerial::init(U8 serialNo, int* fd) {
    VYRHAL_CHECK_PTR(fd);
    ALOGI("function: %s ,line %d,serialNo=%d\n", __func__, __LINE__, serialNo);
    return -1;
}

S32 VyrHalUniversalSerial::deInit(int) {
    ALOGI("function: %s ,line %d\n", __func__, __LINE__);
    return -1;
}

S32 VyrHalUniversalSerial::setAttribute(int fd, S32 databits, S32 stopbits, CHAR parity) {
    ALOGI("function: %s ,line %d,fd=0x%X databits=%d stopbits=%d,parity=%c", __func__, __LINE__, fd, databits,
          stopbits, parity);
    return -1;
}

S32 VyrHalUniversalSerial::setSpeed(int fd, S32 speed) {
    ALOGI("function: %s ,line %d,fd=0x%X speed=%d", __func__, __LINE__, fd, speed);
    return -1;
}

S32 VyrHalUniversalSerial::serialRead(int fd, CHAR* buff, U32 len) {
    VYRHAL_CHECK_PTR(buff);
    ALOGI("function: %s ,line %d,fd=0x%X,len=%d", __func__, __LINE__, fd, len);
    return -1;
}

S32 VyrHalUniversalSerial::serialWrite(int fd, CHAR* buff, U32 len) {
    VYRHAL_CHECK_PTR(buff);
    ALOGI("function: %s ,line %d,fd=0x%X,len=%d", __func__, __LINE__, fd, len);
    return -1;
}
