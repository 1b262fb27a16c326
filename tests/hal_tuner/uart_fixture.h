#pragma once
// The factory serial port over a real pseudo-terminal pair, with every host
// effect of the console takeover behind a seam: the printk write, TIOCCONS
// on tty5 and the console, the process listings and the kills are recorded
// here (a kill reaches only a child the test started itself).
#include <gtest/gtest.h>

#include <string>
#include <termios.h>
#include <vector>

#include "VyrHalUart.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"

namespace uarttest {

// One pseudo-terminal pair; `slave` stays open for reading attributes back.
struct Pty {
    Pty();
    vyrhost::UniqueFd master;
    vyrhost::UniqueFd slave;
    std::string name;
    struct termios attrs() const;
    // What arrives at the master within the time-out (up to `count` bytes).
    std::string readMaster(size_t count, int timeoutMs = 5000) const;
    void writeMaster(const std::string& bytes) const;
};

// Records every terminal setting applied through the device seam (the
// pseudo-terminal keeps 8 data bits and no parity whatever it is given).
void recordApplied(std::vector<struct termios>& into);
void stopRecordingApplied();

class FactoryPort : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Links the port's path under the root to the pty.
    void linkPort(const std::string& devicePath = "/dev/ttyS0");

    vyrtest::TempRoot root;
    Pty port;
    Pty console;
    // What reached the seams, in order.
    std::vector<std::string> events;
    std::vector<struct termios> applied;
    std::string listing =
        "  PID TTY      STAT   TIME COMMAND\n"
        " 4321 ttyS0    Ss     0:00 -/bin/sh\n"
        " 4400 pts/0    R+     0:00 grep -/bin/sh\n";
    bool realKill = false;
    VyrHalUart* uart = VyrHalUart::instance();
};

}  // namespace uarttest
