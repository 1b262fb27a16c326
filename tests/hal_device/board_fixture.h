#pragma once
// A board for the device controllers: a formatted EEPROM under a temporary
// root, program runs recorded (argv) instead of run, and waits recorded
// instead of slept. Runs and waits land in the simulated SoC's call log as
// "run" and "sleep", so one log shows the order of everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "vyr_type.h"
#include "vyrtest/flash_image.h"

namespace boardtest {

// The call log as "function(args)" lines, optionally only the functions named.
std::vector<std::string> log(const std::vector<std::string>& only = {});

class Board : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    vyrtest::TempRoot& root() { return image.root(); }
    void setByte(U32 address, U8 value);
    U8 byteAt(U32 address);
    // The boot loader's environment, "name=value" lines with the keys in full.
    void setEnv(const std::string& lines);
    std::string env(const std::string& key);
    std::vector<std::vector<std::string>> runs();
    // Replaces the recording of waits (microseconds), for tests that pace a thread.
    void onSleep(std::function<void(uint64_t)> hook);

    flasheeptest::FlashImage image{0x00};

private:
    std::mutex mLock;
    std::vector<std::vector<std::string>> mRuns;
};

}  // namespace boardtest
