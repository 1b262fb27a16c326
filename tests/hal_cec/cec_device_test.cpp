// The CEC device layer: start and stop over "/dev/cec" and the SoC library,
// the port table, system CEC control, wake-up, polling, sending and reading.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cec_arc.h"
#include "cec_fixture.h"
#include "vyrsoc/cec.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"

namespace sim = vyrsoc::sim;
using cectest::CecBoard;

namespace {

class CecDevice : public CecBoard {};

std::vector<std::string> ioctls() {
    std::vector<std::string> requests;
    for (const sim::Call& call : sim::callsTo("cec_ioctl")) {
        requests.push_back(call.args);
    }
    return requests;
}

VYR_MW_CEC_MsgInfo_t message(int src, int dst, int opcode, std::vector<U8> operands, int length) {
    VYR_MW_CEC_MsgInfo_t msg{};
    msg.enSrcAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(src);
    msg.enDstAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(dst);
    msg.enOpcode = static_cast<VYR_MW_CEC_OpCode_e>(opcode);
    std::copy(operands.begin(), operands.end(), msg.szPara);
    msg.u8MsgLen = static_cast<U8>(length);
    return msg;
}

}  // namespace

TEST_F(CecDevice, StartReadsThePortTableCappedAt32) {
    struct Case {
        int reported;
        int kept;
    };
    for (Case c : {Case{3, 3}, Case{40, 32}, Case{0, 0}}) {
        sim::cec().edit([&](sim::CecState& s) { s.portCount = c.reported; });
        sim::clearCalls();
        hal_info->device_type = 4;
        vyrtest::CaptureFd err(2);
        ASSERT_EQ(cecinit(), 0) << c.reported;
        std::string text = err.finish();
        EXPECT_EQ(ioctls(), (std::vector<std::string>{"0x4004430d", "0x80044304", "0x80044303"}));
        EXPECT_EQ(sim::cec().get().deviceType, 4);
        EXPECT_EQ(hal_info->total_port, c.kept) << c.reported;
        EXPECT_EQ(hal_info->run, 1);
        EXPECT_GE(hal_info->fd, 0);
        ASSERT_NE(hal_info->port_data, nullptr);
        for (int i = 0; i < c.kept; ++i) {
            EXPECT_EQ(hal_info->port_data[i].port_id, i + 1);
        }
        EXPECT_NE(text.find("cec_get_port_info:total port:" + std::to_string(c.reported)), std::string::npos);
        EXPECT_EQ(text.find("cec_get_port_info:port " + std::to_string(c.kept) + ","), std::string::npos)
            << text;
        if (c.kept > 0) {
            std::string last = "cec_get_port_info:port " + std::to_string(c.kept - 1) +
                               ", type:input, id:" + std::to_string(c.kept);
            EXPECT_NE(text.find(last), std::string::npos) << text;
        }
        cecunInit();
        EXPECT_EQ(hal_info->port_data, nullptr);
        EXPECT_EQ(hal_info->fd, -1);
        EXPECT_EQ(hal_info->inited, 0);
    }
}

TEST_F(CecDevice, PortCountNoBoardHasRunsWithoutATable) {
    sim::cec().edit([](sim::CecState& s) { s.portCount = 1 << 30; });
    sim::clearCalls();
    vyrtest::CaptureFd err(2);
    ASSERT_EQ(cecinit(), 0);
    EXPECT_NE(err.finish().find("alloc port_data failed"), std::string::npos);
    EXPECT_EQ(hal_info->total_port, 0);
    EXPECT_EQ(ioctls(), (std::vector<std::string>{"0x4004430d", "0x80044304"})) << "no table request";
    cecunInit();
}

TEST_F(CecDevice, TwoStartCyclesPassTwoThenOneAndStopAfterTheLibrary) {
    ASSERT_EQ(cecinit(), 0);
    cecunInit();
    // The library's thread had stopped (exited set) before unInit ran.
    EXPECT_EQ(hal_info->exited, 1);
    EXPECT_EQ(hal_info->run, 0);
    ASSERT_EQ(cecinit(), 0);
    EXPECT_EQ(hal_info->exited, 0);
    cecunInit();
    EXPECT_EQ(sim::cec().get().systemControl, (std::vector<int>{2, 1}));
    EXPECT_EQ(
        sim::functionsCalled(),
        (std::vector<std::string>{"cec_open", "cec_ioctl", "init", "cec_ioctl", "cec_ioctl",
                                  "hdmi_option_system_cec_control", "unInit", "cec_open", "cec_ioctl", "init",
                                  "cec_ioctl", "cec_ioctl", "hdmi_option_system_cec_control", "unInit"}));
    EXPECT_EQ(hal_info->ThreadId, static_cast<pthread_t>(-1));
}

TEST_F(CecDevice, SecondStartWithoutStopIsRefused) {
    ASSERT_EQ(cecinit(), 0);
    EXPECT_EQ(cecinit(), -1);
    EXPECT_EQ(sim::callCount("init"), 1u);
    EXPECT_EQ(sim::callCount("cec_open"), 1u);
}

TEST_F(CecDevice, FailedStartNeedsAStopBeforeTheNext) {
    sim::setResult("cec_open", -1);
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(cecinit(), -1);
    EXPECT_NE(err.finish().find("can't open /dev/cec"), std::string::npos);
    EXPECT_EQ(hal_info->fd, -1);
    EXPECT_EQ(sim::callCount("init"), 0u);
    EXPECT_EQ(cecinit(), -1);
    EXPECT_EQ(sim::callCount("cec_open"), 1u) << "refused before opening again";
    cecunInit();
    EXPECT_TRUE(waits.values().empty()) << "nothing was started, nothing to wait for";

    sim::reset();
    sim::queueResult("init", -3);
    EXPECT_EQ(cecinit(), -1);
    EXPECT_EQ(sim::callCount("hdmi_option_system_cec_control"), 0u);
    cecunInit();
    EXPECT_EQ(cecinit(), 0);
    EXPECT_EQ(sim::cec().get().systemControl, std::vector<int>{2}) << "the first successful start passes 2";
}

TEST_F(CecDevice, StopWaitsForTheLibraryAtMostThreeSeconds) {
    sim::cec().edit([](sim::CecState& s) { s.libraryExits = false; });
    ASSERT_EQ(cecinit(), 0);
    const hdmi_port_info* table = hal_info->port_data;
    const int fd = hal_info->fd;
    vyrtest::CaptureFd err(2);
    cecunInit();
    EXPECT_NE(err.finish().find("did not stop"), std::string::npos);
    EXPECT_EQ(waits.values(), std::vector<uint64_t>(30, 100000));
    EXPECT_EQ(sim::callCount("unInit"), 1u);
    EXPECT_EQ(hal_info->fd, -1);
    EXPECT_EQ(hal_info->port_data, nullptr);
    // The library's thread may still be running: what it uses stays valid.
    EXPECT_EQ(table[2].port_id, 3);
    EXPECT_NE(fcntl(fd, F_GETFD), -1) << "the descriptor the library holds was closed";
}

TEST_F(CecDevice, WakeupSetsOptionOne) {
    EXPECT_EQ(cecsetWakeupEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::cec().get().options.at(1), 1);
    EXPECT_EQ(cecsetWakeupEnable(VYR_FALSE), 0);
    EXPECT_EQ(sim::cec().get().options.at(1), 0);
    sim::queueResult("setOption", 5);
    EXPECT_EQ(cecsetWakeupEnable(VYR_TRUE), 5);
    sim::setResult("setOption", -2);
    EXPECT_EQ(cecsetWakeupEnable(VYR_TRUE), -1);
    EXPECT_EQ(sim::callsTo("setOption").back().args, "1, 1");
}

TEST_F(CecDevice, SystemControlAndArcPassNegativeResultsAsFailure) {
    EXPECT_EQ(cecsetCECEnable(VYR_TRUE), 0);
    EXPECT_EQ(cecsetCECEnable(VYR_FALSE), 0);
    EXPECT_EQ(sim::cec().get().systemControl, (std::vector<int>{1, 0}));
    sim::queueResult("hdmi_option_system_cec_control", -4);
    EXPECT_EQ(cecsetCECEnable(VYR_TRUE), -1);
    EXPECT_EQ(cecsetARCEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::cec().get().arcEnable, 1);
    sim::queueResult("setARCEnable", -1);
    EXPECT_EQ(cecsetARCEnable(VYR_FALSE), -1);
    EXPECT_EQ(sim::cec().get().arcEnable, 1);
}

TEST_F(CecDevice, PingWritesTheHeaderAndAnswersTheDriverStatus) {
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(cecpingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_AUDIO_SYS), -1);
    EXPECT_NE(err.finish().find("open cec dev fail!"), std::string::npos);
    ASSERT_EQ(cecinit(), 0);
    EXPECT_EQ(cecpingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_TV), -1);
    EXPECT_EQ(cecpingTxDevice(E_MW_CEC_LA_PLAYBACK1, static_cast<VYR_MW_CEC_DeviceLA_e>(0x10)), -1);
    EXPECT_TRUE(sim::cec().get().pings.empty());
    EXPECT_EQ(cecpingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_AUDIO_SYS), 0);
    sim::queueResult("cec_write", 1);
    EXPECT_EQ(cecpingTxDevice(E_MW_CEC_LA_PLAYBACK1, E_MW_CEC_LA_RECORDER1), 1);
    EXPECT_EQ(sim::cec().get().pings, (std::vector<unsigned char>{0x05, 0x41}));
}

TEST_F(CecDevice, SendCarriesOperandsAndTheOpcodeBeside) {
    struct Case {
        int length;
        int operands;
    };
    for (Case c : {Case{2, 0}, Case{5, 3}, Case{0, 0}, Case{1, 0}, Case{18, 16}, Case{40, 16}}) {
        std::vector<U8> operands(16);
        for (int i = 0; i < 16; ++i) {
            operands[i] = static_cast<U8>(0xA0 + i);
        }
        sim::cec().edit([](sim::CecState& s) { s.sent.clear(); });
        EXPECT_EQ(cecsendTxMsg(message(0, 5, 0x36, operands, c.length)), 0);
        ASSERT_EQ(sim::cec().get().sent.size(), 1u);
        sim::SentCecMessage sent = sim::cec().get().sent[0];
        EXPECT_EQ(sent.opcode, 0x36);
        EXPECT_EQ(sent.message.enOpcode, 0);
        EXPECT_EQ(sent.message.initiator, 0);
        EXPECT_EQ(sent.message.destination, 5);
        EXPECT_EQ(sent.message.length, c.operands) << c.length;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(sent.message.body[i], i < c.operands ? 0xA0 + i : 0) << c.length << " byte " << i;
        }
    }
    sim::queueResult("sendMessage", 2);
    EXPECT_EQ(cecsendTxMsg(message(0, 5, 0x36, {}, 2)), 2);
}

TEST_F(CecDevice, ReceivedFramesSplitIntoAddressesOpcodeAndOperands) {
    sim::feedCecFrame({0x40, 0x36});
    VYR_MW_CEC_MsgInfo_t msg{};
    ASSERT_EQ(cecgetRxMsg(&msg), 2);
    EXPECT_EQ(msg.enSrcAddr, 4);
    EXPECT_EQ(msg.enDstAddr, 0);
    EXPECT_EQ(msg.enOpcode, 0x36);
    EXPECT_EQ(msg.u8MsgLen, 2);
    EXPECT_EQ(msg.szPara[0], 0);

    sim::feedCecFrame({0x4F, 0x82, 0x10, 0x00});
    ASSERT_EQ(cecgetRxMsg(&msg), 4);
    EXPECT_EQ(msg.enDstAddr, 15);
    EXPECT_EQ(msg.enOpcode, 0x82);
    EXPECT_EQ(msg.szPara[0], 0x10);
    EXPECT_EQ(msg.szPara[1], 0x00);

    // A frame longer than a CEC frame can be comes in at its first 16 bytes.
    std::vector<unsigned char> longFrame(20);
    for (size_t i = 0; i < longFrame.size(); ++i) {
        longFrame[i] = static_cast<unsigned char>(i + 1);
    }
    sim::feedCecFrame(longFrame);
    VYR_MW_CEC_MsgInfo_t big{};
    ASSERT_EQ(cecgetRxMsg(&big), 16);
    EXPECT_EQ(big.szPara[13], 16);
    EXPECT_EQ(big.szPara[14], 0);

    // A library answering more than it was asked for is held to 16.
    sim::feedCecFrame({0x40, 0x36});
    sim::queueResult("readRxMessage", 40);
    VYR_MW_CEC_MsgInfo_t clamped{};
    EXPECT_EQ(cecgetRxMsg(&clamped), 16);
    EXPECT_EQ(clamped.u8MsgLen, 16);

    // A failed read leaves the record alone.
    VYR_MW_CEC_MsgInfo_t untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    VYR_MW_CEC_MsgInfo_t copy = untouched;
    sim::queueResult("readRxMessage", -1);
    EXPECT_EQ(cecgetRxMsg(&untouched), -1);
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);

    // No record: -1, and the frame stays for the next read.
    sim::feedCecFrame({0x40, 0x44});
    EXPECT_EQ(cecgetRxMsg(nullptr), -1);
    ASSERT_EQ(cecgetRxMsg(&msg), 2);
    EXPECT_EQ(msg.enOpcode, 0x44);
}
