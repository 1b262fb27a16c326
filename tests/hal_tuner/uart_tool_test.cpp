// The serial tool class over a pseudo-terminal linked under the root.
#include <gtest/gtest.h>

#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "haltools_uart_classic.h"
#include "uart_fixture.h"
#include "vyrtest/capture.h"

namespace {

class UartTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.master);
        root.mkdir("/dev");
        ASSERT_EQ(symlink(pty.name.c_str(), root.path("/dev/ttyUSB0").c_str()), 0);
        uarttest::recordApplied(applied);
    }
    void TearDown() override { uarttest::stopRecordingApplied(); }
    vyrtest::TempRoot root;
    uarttest::Pty pty;
    HalToolsUARTClasic tool;
    char name[16] = "/dev/ttyUSB0";
    std::vector<struct termios> applied;
};

TEST_F(UartTool, CreateGivesRaw8N1At115200AndTheCallersSettingsFollow) {
    struct termios before = pty.attrs();
    before.c_cflag |= PARENB | CSTOPB;
    cfsetospeed(&before, B9600);
    ASSERT_EQ(tcsetattr(pty.slave.get(), TCSANOW, &before), 0);

    ASSERT_EQ(tool.create(name), 0);
    EXPECT_GE(tool.getFd(), 0);
    std::string kept;
    EXPECT_EQ(tool.getName(kept), 0);
    EXPECT_EQ(kept, "/dev/ttyUSB0");
    ASSERT_EQ(applied.size(), 1u);
    struct termios tio = applied.back();
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ECHOE | ISIG), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | ICRNL | INPCK), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    tio = pty.attrs();
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_EQ(tio.c_lflag & ICANON, 0u) << "reached the port";

    EXPECT_EQ(tool.setAttribute(7, 1, 'n'), 0);
    EXPECT_EQ(applied.back().c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    EXPECT_EQ(tool.setAttribute(0, 2, 'O'), 0);
    tio = applied.back();
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB),
              static_cast<tcflag_t>(CS8 | PARENB | PARODD | CSTOPB));
    EXPECT_NE(tio.c_iflag & INPCK, 0u);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(tool.setAttribute(6, 1, 'n'), -1);
        EXPECT_EQ(tool.setSpeed(1800), -1);
        std::string text = out.finish();
        EXPECT_NE(text.find("[E:VYRHAL@HalToolsUARTClassic]only support data size of 7 or 8"),
                  std::string::npos);
        EXPECT_NE(text.find("but [1800]"), std::string::npos) << text;
    }
    EXPECT_EQ(tool.setSpeed(9600), 0);
    tio = pty.attrs();
    EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(tool.setSpeed(0), 0);
    tio = pty.attrs();
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
}

TEST_F(UartTool, TransfersAndClosing) {
    ASSERT_EQ(tool.create(name), 0);
    char out[] = "ping";
    EXPECT_EQ(tool.dataWrite(out, 4), 4);
    EXPECT_EQ(pty.readMaster(4), "ping");
    pty.writeMaster("pong");
    char in[8] = {};
    // Non-blocking port: wait until the bytes are there, then one read.
    struct pollfd ready = {tool.getFd(), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1);
    int got = tool.dataRead(in, sizeof in);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(std::string(in, 4), "pong");

    EXPECT_EQ(tool.destroy(), 0);
    EXPECT_EQ(tool.getFd(), -1);
    std::string kept = "x";
    tool.getName(kept);
    EXPECT_EQ(kept, "");
    vyrtest::CaptureFd text(1);
    EXPECT_EQ(tool.setAttribute(8, 1, 'n'), -1);
    EXPECT_EQ(tool.create(nullptr), -1);
    char missing[] = "/dev/ttyUSB9";
    EXPECT_EQ(tool.create(missing), -1);
    std::string printed = text.finish();
    EXPECT_NE(printed.find("_mFd < 0!"), std::string::npos);
    EXPECT_NE(printed.find("name = NULL!"), std::string::npos);
    EXPECT_NE(printed.find("open(/dev/ttyUSB9) fail!errno=2"), std::string::npos) << printed;
}

}  // namespace
