#pragma once
// A board for CEC: the simulated "/dev/cec" driver in place, the HDMI
// receiver's ARC attribute file, and a wait hook that records every wait and
// lets the simulated library finish stopping, so no test sleeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vyr_mw_common.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace cectest {

extern const char kArcAudioType[];

// A received frame's bytes as the bus carries them.
std::vector<unsigned char> frameBytes(const VYR_MW_CEC_MsgInfo_t& frame);

class CecBoard : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    vyrtest::TempRoot root;
    vyrtest::Recorder<uint64_t> waits;  // microseconds of every wait
};

}  // namespace cectest
