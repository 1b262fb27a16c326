#pragma once
// What the A2DP control's tests share: canned command answers through the run
// hook, and recorders fed by the seams and the audio stand-ins. The harness
// lives to process exit, as the control (and its threads) do.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "A2DPControl.h"
#include "audio_standin.h"
#include "control_seam.h"
#include "vyrtest/wait.h"

namespace a2dptest {

using quorin::bluetooth::A2DP::Control;
using quorin::bluetooth::A2DP::ControlSeam;

struct CommandRun {
    std::string command;  // argv joined by single spaces
    bool readsOutput;
    bool capturesStderr;
};

class Harness {
public:
    // Answer of a command line (argv joined by spaces); unknown commands answer 127.
    void answer(const std::string& command, int status, const std::string& output = "");
    void install();

    vyrtest::Recorder<CommandRun> runs;
    vyrtest::Recorder<uint64_t> sleepsUs;
    vyrtest::Recorder<std::string> params;
    vyrtest::Recorder<std::string> events;             // "run:<command>" and "a2dp:<call>" in order
    vyrtest::Recorder<audiostandin::PcmBlock> blocks;  // the non-empty ones
    vyrtest::Recorder<int> delivered;
    vyrtest::Gate pcmBlocked;  // a pcm_bluealsa_process call blocks

private:
    struct Answer {
        int status;
        std::string output;
    };
    std::mutex m_lock;
    std::map<std::string, Answer> m_answers;
};

Harness& harness();

// A "ps -ef" listing with the given process lines after a few unrelated ones.
std::string processList(const std::vector<std::string>& lines);

class A2dpTest : public ::testing::Test {
protected:
    void SetUp() override;
    static Control& control() { return Control::getInstance(); }
    static std::vector<std::string> commands();
    // Starts capture and waits for the HAL to set up the ring of `size` bytes.
    void startCapturing(size_t size = 40960);
    // Writes to the ring and waits until the control sent `expected` more bytes (all of the
    // samples); the blocks sent since the write.
    std::vector<audiostandin::PcmBlock> writeAndWait(const std::vector<int16_t>& samples);
    std::vector<audiostandin::PcmBlock> writeBytesAndWait(const std::vector<uint8_t>& bytes, size_t expected);
    // Source connection with the software volume at `volume`.
    void sourceVolume(int volume);
};

bool insideRing(const audiostandin::PcmBlock& block);

}  // namespace a2dptest
