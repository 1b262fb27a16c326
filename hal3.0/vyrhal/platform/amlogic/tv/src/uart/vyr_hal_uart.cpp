#include "VyrHalUart.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <log/log.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>

#include "haltools_termios.h"
#include "uart_console.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"
#include "vyrhost/device_seam.h"
#include "vyrsoc/device.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@uart"

namespace {

struct Speed {
    int baud;
    speed_t constant;
};
// The 18 speeds that can be set; reading back knows B0 as well.
const Speed kSpeeds[] = {{921600, B921600},
                         {576000, B576000},
                         {500000, B500000},
                         {460800, B460800},
                         {230400, B230400},
                         {115200, B115200},
                         {57600, B57600},
                         {38400, B38400},
                         {19200, B19200},
                         {9600, B9600},
                         {4800, B4800},
                         {2400, B2400},
                         {1200, B1200},
                         {600, B600},
                         {300, B300},
                         {110, B110},
                         {75, B75},
                         {50, B50},
                         {0, B0}};
constexpr size_t kSettableSpeeds = 18;
constexpr size_t kReadPiece = 32;

// The port while taken over; callers drive it from one thread at a time.
vyrhost::DeviceFd mTtyFd;
struct termios mOrigTermios {};
// Only settings init really read are ever applied back: a zeroed record
// would hang the console up (B0) and switch its receiver off.
bool mOrigSaved = false;

#define UART_NEED_PORT()                                                                    \
    do {                                                                                    \
        if (!mTtyFd) {                                                                      \
            ALOGE("[func: %s][line: %d], factory UART is not init!\n", __func__, __LINE__); \
            return -1;                                                                      \
        }                                                                                   \
    } while (0)

#define UART_ERRNO(what)                                                                    \
    ALOGE("[func: %s][line: %d], " what " fail, errno=%d(%s)\n", __func__, __LINE__, errno, \
          std::strerror(errno))

// TIOCCONS on `path`: console output goes to that terminal from now on.
bool makeConsole(int fd) {
    return vyrhost::deviceIoctl(fd, TIOCCONS, nullptr) == 0;
}

void logBytes(const char* func, const char* what, const CHAR* buff, int count) {
    ALOGD("%s, %s %d bytes: %.*s", func, what, count, count, buff);
}

}  // namespace

VyrHalUart* VyrHalUart::mUart = nullptr;
VyrMutex VyrHalUart::mLockInstance;

VyrHalUart::VyrHalUart() = default;
VyrHalUart::~VyrHalUart() = default;

VyrHalUart* VyrHalUart::instance() {
    Autolock hold(mLockInstance);
    if (mUart == nullptr) {
        mUart = new VyrHalUart();
    }
    return mUart;
}

VyrCommonUartInterface* vyrhalSocUart() {
    return VyrHalUart::instance();
}

S32 VyrHalUart::init() {
    char port[] = "/dev/ttyS0";
    return init(port);
}

S32 VyrHalUart::init(CHAR* serialName) {
    // A port already taken over stays as it is: a second takeover would
    // lose its descriptor and find no console user left to stop.
    if (mTtyFd) {
        ALOGE("[func: %s][line: %d], factory UART is already init\n", __func__, __LINE__);
        return -1;
    }
    if (serialName == nullptr) {
        ALOGE("[func: %s][line: %d], open %s fail\n", __func__, __LINE__, "(null)");
        return -1;
    }
    {
        // The kernel stops printing on the console.
        vyrhost::DeviceFd printk(vyrhost::deviceOpen("/proc/sys/kernel/printk", O_WRONLY));
        if (printk) {
            vyrhost::deviceWrite(printk.get(), "0", 1);
        }
    }
    if (uartconsole::stopConsole() != 0) {
        ALOGE("[func: %s][line: %d], stopConsole fail\n", __func__, __LINE__);
        return -1;
    }
    mTtyFd.reset(vyrhost::deviceOpen(serialName, O_RDWR | O_NOCTTY));
    if (!mTtyFd) {
        ALOGE("[func: %s][line: %d], open %s fail\n", __func__, __LINE__, serialName);
        return -1;
    }
    mOrigSaved = false;
    if (tcgetattr(mTtyFd.get(), &mOrigTermios) != 0) {
        UART_ERRNO("tcgetattr");
        return -1;
    }
    mOrigSaved = true;
    {
        vyrhost::DeviceFd tty5(vyrhost::deviceOpen("/dev/tty5", O_RDONLY));
        if (!tty5 || !makeConsole(tty5.get())) {
            ALOGE("[func: %s][line: %d], redirect output fail\n", __func__, __LINE__);
            return -1;
        }
    }
    if (tcflush(mTtyFd.get(), TCIOFLUSH) != 0) {
        UART_ERRNO("tcflush");
    }
    struct termios raw {};
    raw.c_cflag = CS8 | CREAD | CLOCAL;
    raw.c_cc[VTIME] = 3;
    raw.c_cc[VMIN] = 0;
    if (vyrhost::deviceTcsetattr(mTtyFd.get(), TCSAFLUSH, &raw) != 0) {
        UART_ERRNO("tcsetattr");
        ALOGE("[func: %s][line: %d], set tty to raw mode fail\n", __func__, __LINE__);
        return -1;
    }
    ALOGD("%s, success\n", __func__);
    return 0;
}

S32 VyrHalUart::deInit() {
    if (mTtyFd) {
        if (mOrigSaved && vyrhost::deviceTcsetattr(mTtyFd.get(), TCSAFLUSH, &mOrigTermios) != 0) {
            UART_ERRNO("tcsetattr");
        }
        mTtyFd.reset();
        return -1;
    }
    vyrhost::DeviceFd console(vyrhost::deviceOpen("/dev/console", O_RDWR));
    if (!console) {
        UART_ERRNO("open /dev/console");
        return -1;
    }
    if (!mOrigSaved) {
        ALOGD("%s, no saved console settings to restore\n", __func__);
    } else if (vyrhost::deviceTcsetattr(console.get(), TCSAFLUSH, &mOrigTermios) != 0) {
        UART_ERRNO("tcsetattr");
        return -1;
    } else {
        mOrigSaved = false;  // given back once
    }
    if (!makeConsole(console.get())) {
        UART_ERRNO("redirect output");
        return -1;
    }
    ALOGD("%s, success\n", __func__);
    return 0;
}

S32 VyrHalUart::uartSwitch(S32) {
    return 0;
}

S32 VyrHalUart::uartSetAttribute(S32, S32 stopbits, CHAR parity) {
    UART_NEED_PORT();
    struct termios tio {};
    if (tcgetattr(mTtyFd.get(), &tio) != 0) {
        UART_ERRNO("tcgetattr");
        return -1;
    }
    if (!halToolsSetParity(tio, parity)) {
        ALOGE("[func: %s][line: %d], only support parity of n/N o/O e/E\n", __func__, __LINE__);
        return -1;
    }
    if (!halToolsSetStopBits(tio, stopbits)) {
        ALOGE("[func: %s][line: %d], only support stop bits of 1 or 2\n", __func__, __LINE__);
        return -1;
    }
    // The data bits stay at the 8 of raw mode.
    tcflush(mTtyFd.get(), TCIOFLUSH);
    if (vyrhost::deviceTcsetattr(mTtyFd.get(), TCSANOW, &tio) != 0) {
        UART_ERRNO("tcsetattr");
        return -1;
    }
    ALOGI("%s, success\n", __func__);
    return 0;
}

S32 VyrHalUart::uartSetSpeed(S32 speed) {
    UART_NEED_PORT();
    if (speed == 0) {
        speed = 115200;
    }
    struct termios tio {};
    if (tcgetattr(mTtyFd.get(), &tio) != 0) {
        UART_ERRNO("tcgetattr");
        return -1;
    }
    const Speed* row = nullptr;
    for (size_t i = 0; i < kSettableSpeeds; ++i) {
        if (kSpeeds[i].baud == speed) {
            row = &kSpeeds[i];
        }
    }
    if (row == nullptr) {
        ALOGE("[func: %s][line: %d], do not support the speed:%d\n", __func__, __LINE__, speed);
        return -1;
    }
    tcflush(mTtyFd.get(), TCIOFLUSH);
    cfsetispeed(&tio, row->constant);
    cfsetospeed(&tio, row->constant);
    if (vyrhost::deviceTcsetattr(mTtyFd.get(), TCSANOW, &tio) != 0) {
        UART_ERRNO("tcsetattr");
        return -1;
    }
    ALOGD("[func: %s][line: %d], speed=%d\n", __func__, __LINE__, speed);
    return 0;
}

// Pieces of at most 32 bytes until the port stays silent for the raw-mode
// time-out or `len` bytes are stored.
S32 VyrHalUart::uartRead(CHAR* buff, U32 len) {
    UART_NEED_PORT();
    VYRHAL_CHECK_PTR(buff);
    U32 got = 0;
    while (got < len) {
        size_t piece = std::min<size_t>(kReadPiece, len - got);
        ssize_t n = vyrhost::deviceRead(mTtyFd.get(), buff + got, piece);
        if (n <= 0) {
            break;
        }
        got += static_cast<U32>(n);
    }
    if (got > 0) {
        logBytes(__func__, "read", buff, static_cast<int>(got));
    }
    return static_cast<S32>(got);
}

S32 VyrHalUart::uartWrite(CHAR* buff, U32 len) {
    UART_NEED_PORT();
    VYRHAL_CHECK_PTR(buff);
    ssize_t n = vyrhost::deviceWrite(mTtyFd.get(), buff, len);
    if (n > 0) {
        logBytes(__func__, "wrote", buff, static_cast<int>(n));
    }
    return static_cast<S32>(n);
}

S32 VyrHalUart::uartEnterDebugMode(VYR_BOOL) {
    return 0;
}

S32 VyrHalUart::enterIrWBAdj() {
    return AML_HAL_DEV_SetRemoteEventFlag(0);
}

S32 VyrHalUart::exitIrWBAdj() {
    return AML_HAL_DEV_SetRemoteEventFlag(1);
}

S32 VyrHalUart::irWBAdjRead(U32* irCmdBuff) {
    VYRHAL_CHECK_PTR(irCmdBuff);
    U32 code = AML_HAL_DEV_GetRemoteFramecode();
    if (code == 0) {
        return -1;
    }
    *irCmdBuff = __builtin_bswap32(code);
    ALOGI("function: %s ,line %d. *irCmdBuff is  0x%08X\n", __func__, __LINE__, *irCmdBuff);
    return 0;
}

S32 VyrHalUart::uartGetSpeed(S32* speed) {
    UART_NEED_PORT();
    VYRHAL_CHECK_PTR(speed);
    struct termios tio {};
    if (tcgetattr(mTtyFd.get(), &tio) != 0) {
        UART_ERRNO("tcgetattr");
        return -1;
    }
    speed_t constant = cfgetispeed(&tio);
    for (const Speed& row : kSpeeds) {
        if (row.constant == constant) {
            *speed = row.baud;
            return 0;
        }
    }
    return -1;
}

S32 VyrHalUart::uartSetTimeOut(S32 tmout) {
    UART_NEED_PORT();
    struct termios tio {};
    if (tcgetattr(mTtyFd.get(), &tio) != 0) {
        UART_ERRNO("tcgetattr");
        return -1;
    }
    tio.c_cc[VTIME] = static_cast<cc_t>(tmout & 0xFF);
    if (vyrhost::deviceTcsetattr(mTtyFd.get(), TCSANOW, &tio) != 0) {
        UART_ERRNO("tcsetattr");
        return -1;
    }
    return 0;
}

S32 VyrHalUart::uartFlush() {
    UART_NEED_PORT();
    if (tcflush(mTtyFd.get(), TCIOFLUSH) != 0) {
        UART_ERRNO("tcflush");
        return -1;
    }
    return 0;
}

S32 VyrHalUart::uartGetuart() {
    return 0;
}
S32 VyrHalUart::uartGetAttribute(S32*, S32*, CHAR*) {
    return 0;
}
S32 VyrHalUart::uartGetTotal() {
    return 0;
}
S32 VyrHalUart::uartResetTotal() {
    return 0;
}
