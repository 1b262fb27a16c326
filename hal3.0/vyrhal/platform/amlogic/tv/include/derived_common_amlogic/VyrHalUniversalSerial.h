#ifndef VYRHALUNIVERSALSERIAL_H
#define VYRHALUNIVERSALSERIAL_H
// Universal serial of the board: every port operation is refused (-1).
#include "VyrCommonUniversalSerialBase.h"
#include "vyr_mw_mutex.h"

class VyrHalUniversalSerial : public VyrCommonUniversalSerialBase {
public:
    static VyrHalUniversalSerial* instance();

    using VyrCommonUniversalSerialBase::init;
    S32 init(U8 serialNo, int* fd) override;
    S32 deInit(int fd) override;
    S32 setAttribute(int fd, S32 databits, S32 stopbits, CHAR parity) override;
    S32 setSpeed(int fd, S32 speed) override;
    S32 serialRead(int fd, CHAR* buff, U32 len) override;
    S32 serialWrite(int fd, CHAR* buff, U32 len) override;
    ~VyrHalUniversalSerial() override;

private:
    VyrHalUniversalSerial();

    static VyrHalUniversalSerial* mUniversalSerial;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALUNIVERSALSERIAL_H
