#pragma once
// A board for the audio controller: EEPROM image (manufacturer code in byte
// 645), /factory/sys.ini, the subwoofer's PWM files, and hooks that put every
// wait (with the PWM files as they are then) and every program run into the
// simulated SoC's call log, so one log shows the order of everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyrHalAudioCtrl.h"
#include "vyrtest/flash_image.h"

namespace audiotest {

// The call log as "function(args)" lines.
std::vector<std::string> log();
// The same without the waits.
std::vector<std::string> socLog();

class AudioBoard : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Byte 645 and the factory file (none when null); opens the EEPROM store.
    void board(uint8_t manufacturer, const char* sysIni = nullptr);
    // A board with code 12 and a fitted subwoofer at level 500.
    void subwooferBoard();
    // The controller's init with a DRC threshold of -240 and Q 707 in every PEQ band.
    S32 initController();
    // Forgets the log (and the runs) so far.
    void clearLog();

    VyrHalAudioCtrl* ctrl = VyrHalAudioCtrl::instance();
    flasheeptest::FlashImage image{0x00};
    std::vector<std::vector<std::string>> runs;  // argv of each program run
};

}  // namespace audiotest
