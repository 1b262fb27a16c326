// Connection notices from the A2DP control library's own thread.
#include "a2dp_fixture.h"

namespace a2dptest {
namespace {

using quorin::bluetooth::A2DP::CaptureSnapshot;

TEST_F(A2dpTest, ConnectStartsCaptureAndDisconnectStopsIt) {
    control();
    ASSERT_TRUE(audiostandin::raiseConnection({1}));
    ASSERT_TRUE(harness().delivered.waitCount(1));
    std::string type;
    control().getConnectionType(type);
    EXPECT_EQ(type, "source");
    ASSERT_TRUE(harness().params.waitCount(1));
    EXPECT_EQ(harness().params.values()[0], "cap_buffer=blu_capture,40960");

    ASSERT_TRUE(audiostandin::raiseConnection({0}));
    ASSERT_TRUE(harness().delivered.waitCount(2));
    control().getConnectionType(type);
    EXPECT_EQ(type, "disconnect");
    ASSERT_TRUE(harness().params.waitCount(2));
    EXPECT_EQ(harness().params.values()[1], "cap_buffer=blu_capture,0");
    CaptureSnapshot s = ControlSeam::capture(control());
    EXPECT_EQ(s.curState, 2);
    EXPECT_FALSE(s.started);
}

// Notices back to back: whether or not the capture thread acted on the start
// before the disconnect came, it ends stopped with nothing left pending.
TEST_F(A2dpTest, DisconnectRightAfterConnectLeavesCaptureStopped) {
    const std::vector<std::vector<int>> sequences = {{1, 0}, {0, 1, 0}};
    control();
    size_t delivered = 0;
    for (int round = 0; round < 25; ++round) {
        for (const auto& seq : sequences) {
            ASSERT_TRUE(audiostandin::raiseConnection(seq));
            delivered += seq.size();
            ASSERT_TRUE(harness().delivered.waitCount(delivered));
            // A start the thread acted on is followed by its stop (at once, or after a stop
            // time-out when the thread runs late): the parameters come in pairs.
            ASSERT_TRUE(harness().params.waitUntil(
                [](const std::vector<std::string>& v) { return v.size() % 2 == 0; }));
            CaptureSnapshot s = ControlSeam::capture(control());
            EXPECT_NE(s.curState, 1) << "round " << round;
            EXPECT_EQ(s.reqState, s.curState) << "round " << round;
            EXPECT_FALSE(s.started) << "round " << round;
            std::string type;
            control().getConnectionType(type);
            EXPECT_EQ(type, "disconnect");
        }
    }
    // Whatever started was stopped again: the last parameter (if any) tears the ring down.
    std::vector<std::string> params = harness().params.values();
    if (!params.empty()) {
        EXPECT_EQ(params.back(), "cap_buffer=blu_capture,0");
    }
}

}  // namespace
}  // namespace a2dptest
