#include "VyrCommonUniversalSerialBase.h"

#include "vyrhal_report.h"

VyrCommonUniversalSerialInterface::~VyrCommonUniversalSerialInterface() = default;

VyrCommonUniversalSerialBase::VyrCommonUniversalSerialBase() = default;
VyrCommonUniversalSerialBase::~VyrCommonUniversalSerialBase() = default;

S32 VyrCommonUniversalSerialBase::init(U8, int* fd) {
    VYRHAL_CHECK_PTR(fd);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::init(CHAR* serialName, int* fd) {
    VYRHAL_CHECK_PTR(serialName);
    VYRHAL_CHECK_PTR(fd);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::deInit(int) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::setAttribute(int, S32, S32, CHAR) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::setSpeed(int, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::serialRead(int, CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonUniversalSerialBase::serialWrite(int, CHAR* buff, U32) {
    VYRHAL_CHECK_PTR(buff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
