// The factory serial port: the console takeover in its order, the two-stage
// release, line settings, speeds and transfers over a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "uart_console.h"
#include "uart_fixture.h"
#include "vyrhost/device_seam.h"
#include "vyrhost/program_runner.h"
#include "vyrsoc/device.h"
#include "vyrtest/capture.h"

namespace uarttest {

Pty::Pty() {
    int m = -1;
    int s = -1;
    char path[128] = {};
    if (openpty(&m, &s, path, nullptr, nullptr) == 0) {
        master.reset(m);
        slave.reset(s);
        name = path;
    }
}

struct termios Pty::attrs() const {
    struct termios tio {};
    tcgetattr(slave.get(), &tio);
    return tio;
}

std::string Pty::readMaster(size_t count, int timeoutMs) const {
    std::string got;
    while (got.size() < count) {
        struct pollfd ready = {master.get(), POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            break;
        }
        char buf[256];
        ssize_t n = read(master.get(), buf, std::min(sizeof buf, count - got.size()));
        if (n <= 0) {
            break;
        }
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

void Pty::writeMaster(const std::string& bytes) const {
    ASSERT_EQ(write(master.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void recordApplied(std::vector<struct termios>& into) {
    vyrhost::DeviceHook hook;
    hook.tcsetattr = [&into](int fd, int action, const struct termios* tio) {
        into.push_back(*tio);
        // A pseudo-terminal holds only 8 data bits (and tcsetattr reports the
        // difference); a real port takes 7.
        struct termios held = *tio;
        held.c_cflag = (held.c_cflag & ~CSIZE) | CS8;
        return ::tcsetattr(fd, action, &held);
    };
    vyrhost::setDeviceHook(hook);
}

void stopRecordingApplied() {
    vyrhost::setDeviceHook(vyrhost::DeviceHook{});
}

void FactoryPort::SetUp() {
    ASSERT_TRUE(port.master && console.master);
    vyrsoc::sim::reset();
    recordApplied(applied);
    vyrhost::DeviceHook printk;
    printk.open = [](const std::string&, int) { return memfd_create("printk", MFD_CLOEXEC); };
    printk.write = [this](int, const void* buf, size_t len) {
        events.push_back("printk " + std::string(static_cast<const char*>(buf), len));
        return static_cast<ssize_t>(len);
    };
    vyrhost::takeOverDevice("/proc/sys/kernel/printk", printk);
    vyrhost::DeviceHook tty5;
    tty5.open = [](const std::string&, int) { return memfd_create("tty5", MFD_CLOEXEC); };
    tty5.ioctl = [this](int, unsigned long request, void*) {
        bool cooked = (port.attrs().c_lflag & ICANON) != 0;
        events.push_back(std::string(request == TIOCCONS ? "TIOCCONS" : "ioctl") + " tty5, port " +
                         (cooked ? "cooked" : "raw"));
        return 0;
    };
    vyrhost::takeOverDevice("/dev/tty5", tty5);
    vyrhost::DeviceHook con;
    con.open = [this](const std::string&, int flags) {
        return ::open(console.name.c_str(), flags | O_CLOEXEC);
    };
    con.ioctl = [this](int, unsigned long request, void*) {
        events.push_back(request == TIOCCONS ? "TIOCCONS console" : "ioctl console");
        return 0;
    };
    vyrhost::takeOverDevice("/dev/console", con);
    vyrhost::setRunHook([this](const std::vector<std::string>& argv, const vyrhost::RunOptions& options) {
        std::string line;
        for (const std::string& arg : argv) {
            line += (line.empty() ? "" : " ") + arg;
        }
        events.push_back(line);
        if (options.output != nullptr) {
            *options.output = listing;
        }
        return 0;
    });
    vyrhost::setKillHook([this](pid_t pid, int sig) {
        events.push_back("kill " + std::to_string(pid) + " " + std::to_string(sig));
        return realKill ? ::kill(pid, sig) : 0;
    });
}

void FactoryPort::TearDown() {
    if (uart->uartFlush() == 0) {
        uart->deInit();  // the port taken over by the test
    }
    for (const char* path : {"/proc/sys/kernel/printk", "/dev/tty5", "/dev/console", "/dev/ttyS0"}) {
        vyrhost::takeOverDevice(path, vyrhost::DeviceHook{});
    }
    vyrhost::setRunHook({});
    vyrhost::setKillHook({});
    stopRecordingApplied();
}

void FactoryPort::linkPort(const std::string& devicePath) {
    root.mkdir("/dev");
    ASSERT_EQ(symlink(port.name.c_str(), root.path(devicePath).c_str()), 0);
}

namespace {

TEST_F(FactoryPort, TakesTheConsoleInOrderAndGivesItBackInTwoSteps) {
    vyrhost::DeviceHook serial;
    serial.open = [this](const std::string& path, int flags) {
        events.push_back("open " + path + ((flags & O_NOCTTY) != 0 ? " noctty" : ""));
        return ::open(port.name.c_str(), flags | O_CLOEXEC);
    };
    vyrhost::takeOverDevice("/dev/ttyS0", serial);
    // The port as the system left it: echo off, 9600.
    struct termios orig = port.attrs();
    orig.c_lflag &= ~ECHO;
    cfsetispeed(&orig, B9600);
    cfsetospeed(&orig, B9600);
    ASSERT_EQ(tcsetattr(port.slave.get(), TCSANOW, &orig), 0);

    ASSERT_EQ(uart->init(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"printk 0", "ps x", "kill 4321 9", "open /dev/ttyS0 noctty",
                                                "TIOCCONS tty5, port cooked"}));
    struct termios raw = port.attrs();
    EXPECT_EQ(raw.c_iflag, 0u);
    EXPECT_EQ(raw.c_oflag, 0u);
    EXPECT_EQ(raw.c_lflag, 0u);
    EXPECT_EQ(raw.c_cflag & (CSIZE | CREAD | CLOCAL | PARENB | CSTOPB),
              static_cast<tcflag_t>(CS8 | CREAD | CLOCAL));
    EXPECT_EQ(raw.c_cc[VTIME], 3);
    EXPECT_EQ(raw.c_cc[VMIN], 0);

    // A second takeover while the port is open does nothing.
    events.clear();
    EXPECT_EQ(uart->init(), -1);
    EXPECT_TRUE(events.empty());

    // First release: the port closed with its settings back, the console still away.
    EXPECT_EQ(uart->deInit(), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(port.attrs().c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ICANON));
    EXPECT_EQ(uart->uartFlush(), -1) << "closed";
    // Second: the console gets the port's first settings and the console output.
    EXPECT_EQ(uart->deInit(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"TIOCCONS console"});
    struct termios given = console.attrs();
    EXPECT_EQ(given.c_lflag & ECHO, 0u);
    EXPECT_EQ(cfgetospeed(&given), static_cast<speed_t>(B9600));
}

// The release gives back only settings the takeover really read: without an
// init, or after one whose tcgetattr failed, neither the port nor the console
// is given any (a zeroed record would hang the console up).
TEST_F(FactoryPort, ReleaseAppliesNoSettingsThatWereNeverSaved) {
    const struct termios before = console.attrs();
    auto unchanged = [&](const char* when) {
        struct termios now = console.attrs();
        EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&before)) << when;
        EXPECT_EQ(now.c_cflag, before.c_cflag) << when;
        EXPECT_EQ(now.c_lflag, before.c_lflag) << when;
    };
    EXPECT_EQ(uart->deInit(), 0);
    unchanged("deInit without init");
    EXPECT_EQ(events, std::vector<std::string>{"TIOCCONS console"});

    // A port that is no terminal: the takeover opens it, then cannot read its settings.
    std::vector<std::string> portSettings;
    vyrhost::DeviceHook serial;
    serial.open = [](const std::string&, int) { return memfd_create("ttyS0", MFD_CLOEXEC); };
    serial.tcsetattr = [&portSettings](int, int, const struct termios*) {
        portSettings.push_back("tcsetattr");
        return 0;
    };
    vyrhost::takeOverDevice("/dev/ttyS0", serial);
    EXPECT_EQ(uart->init(), -1);
    EXPECT_EQ(uart->deInit(), -1) << "the port closed";
    EXPECT_TRUE(portSettings.empty());
    EXPECT_EQ(uart->deInit(), 0);
    unchanged("deInit after a failed init");
}

TEST_F(FactoryPort, OnlyTheGettyStepKillsWhenNoLoginShellHoldsTheConsole) {
    linkPort();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    listing = "  PID TTY      STAT   TIME COMMAND\n" + std::to_string(child) +
              " ?        Ss     0:00 /sbin/getty -L console 115200\n"
              "  78 ?        Ss     0:00 /sbin/getty 38400 tty2\n"
              "  79 pts/1    S+     0:00 grep /sbin/getty console\n";
    realKill = true;
    ASSERT_EQ(uart->init(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"printk 0", "ps x", "ps x", "ps x",
                                                "kill " + std::to_string(child) + " 9",
                                                "TIOCCONS tty5, port cooked"}));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(FactoryPort, NoConsoleUserOrNoTty5FailsTheTakeover) {
    linkPort();
    listing = "  PID TTY      STAT   TIME COMMAND\n    1 ?        Ss     0:01 /sbin/init\n";
    EXPECT_EQ(uart->init(), -1);
    EXPECT_EQ(events, (std::vector<std::string>{"printk 0", "ps x", "ps x", "ps x"}));
    EXPECT_EQ(uart->uartFlush(), -1) << "the port was not opened";

    // Without a tty5 the redirect fails after the port was opened.
    listing = " 12 ttyS0 Ss 0:00 -sh\n";
    vyrhost::takeOverDevice("/dev/tty5", vyrhost::DeviceHook{});
    EXPECT_EQ(uart->init(), -1);
    EXPECT_EQ(uart->uartFlush(), 0) << "open until deInit";
}

TEST(ConsoleListing, SelectsTheIdsTheBoardsShellLinesWould) {
    const std::string ps =
        "  PID TTY      STAT   TIME COMMAND\n"
        "  100 ttyS0    Ss     0:00 -/bin/sh\n"
        "  101 ttyS0    Ss     0:00 -sh\n"
        "  102 ?        S      0:00 grep -sh\n"
        "  103 ?        Ss     0:00 /sbin/getty console\n"
        "  104 ?        Ss     0:00 /sbin/getty tty1\n"
        "  105 ?        S      0:00 /bin/sh -c run\n";
    EXPECT_EQ(uartconsole::selectPids(0, ps), "100\n");
    EXPECT_EQ(uartconsole::selectPids(1, ps), "101\n");
    EXPECT_EQ(uartconsole::selectPids(2, ps), "103\n");
    EXPECT_EQ(uartconsole::completePids("17\n18\nabc\n0\n\n19"), (std::vector<int>{17, 18}))
        << "a last line without line feed, words and 0 are no process";
}

TEST_F(FactoryPort, BytesWrittenArriveAndReadsStopAtLenOrSilence) {
    linkPort();
    ASSERT_EQ(uart->init(), 0);
    char hello[] = "hello";
    EXPECT_EQ(uart->uartWrite(hello, 5), 5);
    EXPECT_EQ(port.readMaster(5), "hello");

    port.writeMaster(std::string(40, 'x') + "tail");
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(uart->uartRead(buf, 16), 16);
    EXPECT_EQ(std::string(buf, 16), std::string(16, 'x'));
    EXPECT_EQ(buf[16], '#') << "nothing stored past len";
    // The rest of the burst, then the 0.3 s of silence end the read.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(uart->uartRead(buf, sizeof buf), 28);
    EXPECT_EQ(std::string(buf, 28), std::string(24, 'x') + "tail");
    EXPECT_EQ(uart->uartRead(buf, sizeof buf), 0);
}

TEST_F(FactoryPort, SpeedsAndLineSettings) {
    linkPort();
    ASSERT_EQ(uart->init(), 0);
    S32 speed = -1;
    EXPECT_EQ(uart->uartSetSpeed(0), 0);
    EXPECT_EQ(uart->uartGetSpeed(&speed), 0);
    EXPECT_EQ(speed, 115200);
    EXPECT_EQ(uart->uartSetSpeed(1800), -1);
    EXPECT_EQ(uart->uartSetSpeed(921600), 0);
    EXPECT_EQ(uart->uartGetSpeed(&speed), 0);
    EXPECT_EQ(speed, 921600);

    EXPECT_EQ(uart->uartSetAttribute(8, 2, 'E'), 0);
    struct termios tio = applied.back();
    EXPECT_NE(tio.c_cflag & PARENB, 0u);
    EXPECT_EQ(tio.c_cflag & PARODD, 0u);
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_NE(tio.c_iflag & INPCK, 0u);
    EXPECT_NE(port.attrs().c_cflag & CSTOPB, 0u) << "reached the port";
    EXPECT_EQ(uart->uartSetAttribute(7, 1, 'N'), 0);
    tio = applied.back();
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << "the factory port keeps 8 data bits";
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(tio.c_iflag & INPCK, 0u);
    EXPECT_EQ(uart->uartSetAttribute(8, 1, 'o'), 0);
    EXPECT_EQ(applied.back().c_cflag & (PARENB | PARODD), static_cast<tcflag_t>(PARENB | PARODD));
    size_t settings = applied.size();
    EXPECT_EQ(uart->uartSetAttribute(8, 3, 'N'), -1);
    EXPECT_EQ(uart->uartSetAttribute(8, -1, 'N'), -1);
    EXPECT_EQ(uart->uartSetAttribute(8, 1, 'x'), -1);
    EXPECT_EQ(applied.size(), settings) << "refused settings are not applied";

    EXPECT_EQ(uart->uartSetTimeOut(0x105), 0);
    EXPECT_EQ(port.attrs().c_cc[VTIME], 5);
}

TEST_F(FactoryPort, EveryPortOperationBeforeInitIsRefused) {
    char buf[4] = {};
    S32 speed = 0;
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(uart->uartSetAttribute(8, 1, 'N'), -1);
    EXPECT_EQ(uart->uartSetSpeed(9600), -1);
    EXPECT_EQ(uart->uartRead(buf, sizeof buf), -1);
    EXPECT_EQ(uart->uartWrite(buf, sizeof buf), -1);
    EXPECT_EQ(uart->uartGetSpeed(&speed), -1);
    EXPECT_EQ(uart->uartSetTimeOut(3), -1);
    EXPECT_EQ(uart->uartFlush(), -1);
    std::string text = err.finish();
    size_t count = 0;
    for (size_t at = text.find("factory UART is not init!"); at != std::string::npos;
         at = text.find("factory UART is not init!", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 7u) << text;
    EXPECT_EQ(uart->uartSwitch(1), 0);
    EXPECT_EQ(uart->uartEnterDebugMode(VYR_TRUE), 0);
}

TEST_F(FactoryPort, WhiteBalanceAdjustmentReadsTheRemotesFrameCodes) {
    EXPECT_EQ(uart->enterIrWBAdj(), 0);
    EXPECT_EQ(vyrsoc::sim::device().get().remoteEvents, 0);
    U32 code = 0xDEADBEEF;
    EXPECT_EQ(uart->irWBAdjRead(&code), -1) << "no frame yet";
    EXPECT_EQ(code, 0xDEADBEEFu);
    vyrsoc::sim::device().edit([](vyrsoc::sim::DeviceState& s) { s.remoteFrame = 0x11223344; });
    EXPECT_EQ(uart->irWBAdjRead(&code), 0);
    EXPECT_EQ(code, 0x44332211u);
    EXPECT_EQ(uart->exitIrWBAdj(), 0);
    EXPECT_EQ(vyrsoc::sim::device().get().remoteEvents, 1);
}

}  // namespace
}  // namespace uarttest
