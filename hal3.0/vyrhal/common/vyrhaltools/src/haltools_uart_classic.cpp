#include "haltools_uart_classic.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <termios.h>

#include "haltools_termios.h"
#include "vyrutils/vyrhalutils.h"

#define UART_ERR(fmt, ...)                                                \
    do {                                                                  \
        std::printf("[E:VYRHAL@HalToolsUARTClassic]" fmt, ##__VA_ARGS__); \
        std::fflush(stdout);                                              \
    } while (0)
#define UART_INFO(fmt, ...)                                               \
    do {                                                                  \
        std::printf("[I:VYRHAL@HalToolsUARTClassic]" fmt, ##__VA_ARGS__); \
        std::fflush(stdout);                                              \
    } while (0)

namespace {

struct Speed {
    int baud;
    speed_t constant;
};
const Speed kSpeeds[] = {{230400, B230400}, {115200, B115200}, {57600, B57600}, {38400, B38400},
                         {19200, B19200},   {9600, B9600},     {4800, B4800},   {2400, B2400},
                         {1200, B1200},     {600, B600},       {300, B300},     {110, B110}};

}  // namespace

HalToolsUARTClasic::HalToolsUARTClasic() = default;
HalToolsUARTClasic::~HalToolsUARTClasic() = default;

int HalToolsUARTClasic::create(char* name) {
    if (name == nullptr) {
        UART_ERR("[%s:line%d]: name = NULL!\n", __func__, __LINE__);
        return -1;
    }
    vyrhost::DeviceFd fd(vyrhost::deviceOpen(name, O_RDWR | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        UART_ERR("[%s:line%d]: open(%s) fail!errno=%d(%s)\n", __func__, __LINE__, name, errno,
                 std::strerror(errno));
        return -1;
    }
    struct termios tio {};
    if (tcgetattr(fd.get(), &tio) != 0) {
        return -1;
    }
    tio.c_iflag &= ~(IXON | ICRNL | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB);
    tio.c_cflag |= CS8;
    tio.c_lflag &= ~(ISIG | ICANON | ECHO | ECHOE);
    tio.c_cc[VTIME] = 0;
    tio.c_cc[VMIN] = 0;
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tcflush(fd.get(), TCIOFLUSH);
    if (vyrhost::deviceTcsetattr(fd.get(), TCSANOW, &tio) != 0) {
        return -1;
    }
    _mFd = std::move(fd);
    _mName = name;
    return 0;
}

int HalToolsUARTClasic::destroy() {
    _mFd.reset();
    _mName.clear();
    return 0;
}

int HalToolsUARTClasic::setAttribute(int databits, int stopbits, char parity) {
    if (!_mFd) {
        UART_ERR("[%s:line%d]: _mFd < 0!\n", __func__, __LINE__);
        return -1;
    }
    struct termios tio {};
    if (tcgetattr(_mFd.get(), &tio) != 0) {
        return -1;
    }
    switch (databits) {
        case 7:
            tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS7;
            break;
        case 0:
        case 8:
            tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS8;
            break;
        default:
            UART_ERR("only support data size of 7 or 8\n");
            return -1;
    }
    if (!halToolsSetParity(tio, parity)) {
        UART_ERR("only support parity of n/N o/O e/E\n");
        return -1;
    }
    if (!halToolsSetStopBits(tio, stopbits)) {
        UART_ERR("only support stop bits of 1 or 2\n");
        return -1;
    }
    tcflush(_mFd.get(), TCIOFLUSH);
    if (vyrhost::deviceTcsetattr(_mFd.get(), TCSANOW, &tio) != 0) {
        return -1;
    }
    UART_INFO("set attribute success");
    return 0;
}

int HalToolsUARTClasic::setSpeed(int speed) {
    if (!_mFd) {
        UART_ERR("[%s:line%d]: _mFd < 0!\n", __func__, __LINE__);
        return -1;
    }
    if (speed == 0) {
        speed = 115200;
    }
    const Speed* row = nullptr;
    for (const Speed& s : kSpeeds) {
        if (s.baud == speed) {
            row = &s;
        }
    }
    if (row == nullptr) {
        UART_ERR(
            "only support speed of 230400 115200 57600 38400 19200 9600 4800 2400 1200 600 300 110 but "
            "[%d]\n",
            speed);
        return -1;
    }
    struct termios tio {};
    if (tcgetattr(_mFd.get(), &tio) != 0) {
        return -1;
    }
    tcflush(_mFd.get(), TCIOFLUSH);
    cfsetispeed(&tio, row->constant);
    cfsetospeed(&tio, row->constant);
    return vyrhost::deviceTcsetattr(_mFd.get(), TCSANOW, &tio) == 0 ? 0 : -1;
}

int HalToolsUARTClasic::dataRead(char* buff, unsigned int len) {
    return static_cast<int>(safe_read(_mFd.get(), buff, len));
}

int HalToolsUARTClasic::dataWrite(char* buff, unsigned int len) {
    return static_cast<int>(full_write(_mFd.get(), buff, len));
}
