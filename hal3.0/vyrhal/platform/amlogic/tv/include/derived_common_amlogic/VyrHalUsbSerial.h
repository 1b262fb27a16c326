#ifndef VYRHALUSBSERIAL_H
#define VYRHALUSBSERIAL_H
// USB serial of the board: present in the interface, nothing to drive.
#include "VyrCommonUsbSerialBase.h"
#include "vyr_mw_mutex.h"

extern "C" S32 findUsbSerialFilePath(CHAR* pUsbSerialFilePath);

class VyrHalUsbSerial : public VyrCommonUsbSerialBase {
public:
    static VyrHalUsbSerial* instance();

    S32 init() override;
    S32 deInit() override;
    S32 usbSerialSetAttribute(S32 databits, S32 stopbits, CHAR parity) override;
    S32 usbSerialSetSpeed(S32 speed) override;
    S32 usbSerialRead(CHAR* buff, U32 len) override;
    S32 usbSerialWrite(CHAR* buff, U32 len) override;
    ~VyrHalUsbSerial() override;

private:
    VyrHalUsbSerial();

    static VyrHalUsbSerial* mUsbSerial;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALUSBSERIAL_H
