// The capture path: draining the shared ring, software gain, the HAL's
// capture-buffer parameter, start and stop requests.
#include <cstring>

#include "a2dp_fixture.h"
#include "vyrtest/capture.h"

namespace a2dptest {
namespace {

using quorin::bluetooth::A2DP::CaptureSettings;
using quorin::bluetooth::A2DP::CaptureSnapshot;

std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
    return v;
}

std::vector<int16_t> samplesOf(const audiostandin::PcmBlock& b) {
    std::vector<int16_t> s(b.data.size() / 2);
    std::memcpy(s.data(), b.data.data(), s.size() * 2);
    return s;
}

TEST_F(A2dpTest, OverrunSkipsWhatTheWriterOverwrote) {
    sourceVolume(100);
    startCapturing();
    std::vector<uint8_t> bytes = pattern(50000, 3);
    auto blocks = writeBytesAndWait(bytes, 9040);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].bytes, 9040);
    EXPECT_EQ(blocks[0].address, audiostandin::ringData("blu_capture"));
    EXPECT_EQ(blocks[0].data, std::vector<uint8_t>(bytes.end() - 9040, bytes.end()));
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.readPos, 50000u);
    EXPECT_EQ(s.lastWritePos, 50000u);
}

TEST_F(A2dpTest, WrapSendsTwoBlocksFromTheRing) {
    sourceVolume(100);
    startCapturing();
    auto first = writeBytesAndWait(pattern(40000, 1), 40000);
    std::vector<uint8_t> more = pattern(2000, 9);
    auto blocks = writeBytesAndWait(more, 2000);
    ASSERT_EQ(blocks.size(), 2u);
    const uint8_t* ring = audiostandin::ringData("blu_capture");
    EXPECT_EQ(blocks[0].address, ring + 40000);
    EXPECT_EQ(blocks[0].bytes, 960);
    EXPECT_EQ(blocks[1].address, ring);
    EXPECT_EQ(blocks[1].bytes, 1040);
    std::vector<uint8_t> sent = blocks[0].data;
    sent.insert(sent.end(), blocks[1].data.begin(), blocks[1].data.end());
    EXPECT_EQ(sent, more);
    // No copy: every block handed over lies inside the shared ring.
    for (const auto& b : harness().blocks.values()) EXPECT_TRUE(insideRing(b)) << b.address << " " << b.bytes;
    EXPECT_FALSE(first.empty());
}

TEST_F(A2dpTest, SoftwareGainAndMute) {
    const std::vector<int16_t> in = {1000, -7, 32767, -32768, 0, 1};
    struct Case {
        int volume;
        bool mute;
        std::vector<int16_t> out;
    } cases[] = {
        {30, false, {300, -2, 9830, -9830, 0, 0}},
        {100, false, in},
        {150, false, in},  // no amplification
        {30, true, {0, 0, 0, 0, 0, 0}},
        {-500, false, {-5000, 35, -32768, 32767, 0, -5}},  // saturated
    };
    sourceVolume(30);
    startCapturing();
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + (c.mute ? " muted" : ""));
        ASSERT_TRUE(control().streamOutVolume(c.volume));
        ASSERT_TRUE(control().streamOutMute(c.mute));
        auto blocks = writeAndWait(in);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(samplesOf(blocks[0]), c.out);
        EXPECT_TRUE(insideRing(blocks[0]));
    }
}

TEST_F(A2dpTest, StopTearsDownAndStartSetsUpAgain) {
    CaptureSettings settings;
    settings.bufferSize = 0;
    ControlSeam::setCaptureSettings(control(), settings);
    sourceVolume(100);
    startCapturing(40960);
    EXPECT_EQ(ControlSeam::capture(control()).ringSize, 40960u);
    writeBytesAndWait(pattern(1000, 5), 1000);
    ASSERT_TRUE(control().streamOutMute(true));

    EXPECT_TRUE(control().stopCapture());
    ASSERT_TRUE(harness().params.waitCount(2));
    EXPECT_EQ(harness().params.values(),
              (std::vector<std::string>{"cap_buffer=blu_capture,40960", "cap_buffer=blu_capture,0"}));
    EXPECT_EQ(audiostandin::ringSize("blu_capture"), 0u);
    EXPECT_EQ(ControlSeam::capture(control()).curState, 2);  // the stop is through
    bool mute = true;
    EXPECT_TRUE(control().streamOutGetMute(mute));
    EXPECT_FALSE(mute);

    startCapturing(40960);
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.readPos, 0u);
    EXPECT_EQ(s.curState, 1);
    // Positions restart with the ring: 500 new bytes are 500 bytes sent from its start.
    std::vector<uint8_t> bytes = pattern(500, 11);
    auto blocks = writeBytesAndWait(bytes, 500);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].address, audiostandin::ringData("blu_capture"));
    EXPECT_EQ(blocks[0].data, bytes);
    EXPECT_EQ(audiostandin::halLoads(), 1);  // the device is kept across stops
}

TEST_F(A2dpTest, RepeatedRequestsKeepTheirAnswers) {
    {
        vyrtest::CaptureFd err(2);
        EXPECT_TRUE(control().stopCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("]catpure already stopped\n"), std::string::npos) << text;
    }
    EXPECT_EQ(audiostandin::halLoads(), 0);
    EXPECT_TRUE(control().startCapture());
    {
        // The second start finds the first one, acted on or still pending.
        vyrtest::CaptureFd err(2);
        EXPECT_TRUE(control().startCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("]catpure already started\n"), std::string::npos) << text;
    }
    ASSERT_TRUE(harness().params.waitCount(1));
    EXPECT_EQ(harness().params.values(), std::vector<std::string>{"cap_buffer=blu_capture,40960"});
    EXPECT_EQ(audiostandin::halLoads(), 1);
}

TEST_F(A2dpTest, AudioDeviceFailuresAreRetried) {
    audiostandin::setLoadResult(-19);
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(control().startCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("]audio_hw_load_interface failed: -19\n"), std::string::npos) << text;
        EXPECT_NE(text.find("]load audio dev failed\n"), std::string::npos) << text;
    }
    audiostandin::setLoadResult(0);
    audiostandin::setInitCheckResult(-1);
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(control().startCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("]module name: Stand-in audio HAL\n"), std::string::npos) << text;
        EXPECT_NE(text.find("]device not inited, quit\n"), std::string::npos) << text;
        EXPECT_NE(text.find("]load audio dev failed\n"), std::string::npos) << text;
    }
    EXPECT_EQ(audiostandin::halLoads(), 1);
    EXPECT_EQ(audiostandin::halUnloads(), 1);
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.reqState, 0);
    EXPECT_EQ(s.curState, 0);
    EXPECT_TRUE(harness().params.values().empty());

    audiostandin::setInitCheckResult(0);
    startCapturing();
    EXPECT_EQ(audiostandin::halLoads(), 2);
}

TEST_F(A2dpTest, StopTimesOutWhileThePcmBlocks) {
    sourceVolume(100);
    startCapturing();
    audiostandin::setPcmBlocking(true);
    ASSERT_TRUE(audiostandin::ringWrite("blu_capture", pattern(64, 1).data(), 64));
    ASSERT_TRUE(harness().pcmBlocked.wait());  // the capture thread is inside pcm_bluealsa_process
    {
        vyrtest::CaptureFd err(2);
        EXPECT_TRUE(control().stopCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("[BTMGR][Error][stopCapture:"), std::string::npos) << text;
        EXPECT_NE(text.find("]stop timeout ! \n"), std::string::npos) << text;
    }
    {
        // The stop is pending: asking again finds it.
        vyrtest::CaptureFd err(2);
        EXPECT_TRUE(control().stopCapture());
        std::string text = err.finish();
        EXPECT_NE(text.find("]catpure already stopped\n"), std::string::npos) << text;
    }
    EXPECT_EQ(harness().params.size(), 1u);
    audiostandin::setPcmBlocking(false);
    // The thread finishes the stop once the block is sent.
    ASSERT_TRUE(harness().params.waitCount(2));
    EXPECT_EQ(harness().params.values()[1], "cap_buffer=blu_capture,0");
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.curState, 2);
    EXPECT_FALSE(s.started);
}

TEST_F(A2dpTest, StartWhileAStopIsPendingIsHonoured) {
    sourceVolume(100);
    startCapturing();
    audiostandin::setPcmBlocking(true);
    ASSERT_TRUE(audiostandin::ringWrite("blu_capture", pattern(64, 1).data(), 64));
    ASSERT_TRUE(harness().pcmBlocked.wait());
    EXPECT_TRUE(control().stopCapture());  // times out, stays pending
    {
        vyrtest::CaptureFd err(2);
        EXPECT_TRUE(control().startCapture());
        std::string text = err.finish();
        EXPECT_EQ(text.find("already started"), std::string::npos) << text;
        EXPECT_NE(text.find("]start capture\n"), std::string::npos) << text;
    }
    audiostandin::setPcmBlocking(false);
    // Capture goes on: new samples are sent, and the ring was never torn down.
    auto blocks = writeBytesAndWait(pattern(128, 2), 128);
    EXPECT_FALSE(blocks.empty());
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.curState, 1);
    EXPECT_EQ(s.reqState, 1);
    EXPECT_TRUE(s.started);
    EXPECT_EQ(harness().params.values(), std::vector<std::string>{"cap_buffer=blu_capture,40960"});
}

}  // namespace
}  // namespace a2dptest
