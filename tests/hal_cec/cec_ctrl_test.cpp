// The CEC controller: factory object, receive thread and queue, enabling,
// sending and polling results, start and stop, ARC and audio descriptors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VyrCommonHal.h"
#include "VyrHalCecCtrl.h"
#include "VyrInternalHal.h"
#include "audioctrl_state.h"
#include "cec_arc.h"
#include "cec_fixture.h"
#include "cecctrl_state.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/audio.h"
#include "vyrsoc/cec.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"

namespace sim = vyrsoc::sim;
using cectest::CecBoard;
using cectest::kArcAudioType;

namespace {

class CecCtrl : public CecBoard {
protected:
    // Started, with queuing on.
    void start() {
        ASSERT_EQ(ctrl->initCEC(), 0);
        ASSERT_EQ(ctrl->setCECEnable(VYR_TRUE), 0);
    }
    // Feeds frames and waits until the receive thread has dealt with them.
    void receive(const std::vector<std::vector<unsigned char>>& frames) {
        for (const auto& frame : frames) {
            sim::feedCecFrame(frame);
        }
        ASSERT_TRUE(sim::waitCecFramesTaken(vyrtest::kWaitMs));
    }
    U8 queued() {
        U8 count = 0xEE;
        EXPECT_EQ(ctrl->getRxMsgLen(&count), 0);
        return count;
    }
    std::vector<std::vector<unsigned char>> takeAll() {
        std::vector<std::vector<unsigned char>> frames;
        VYR_MW_CEC_MsgInfo_t msg{};
        while (ctrl->getTxMsg(&msg) == 0) {
            frames.push_back(cectest::frameBytes(msg));
        }
        return frames;
    }

    VyrHalCecCtrl* ctrl = VyrHalCecCtrl::instance();
};

class DebugClient {
public:
    DebugClient() { vyrhal::testhook::debugClientConnected(3); }
    ~DebugClient() { vyrhal::testhook::debugClientDisconnected(); }
};

MW_CEC_MsgInfo_s message(int src, int dst, int opcode, int length) {
    MW_CEC_MsgInfo_s msg{};
    msg.enSrcAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(src);
    msg.enDstAddr = static_cast<VYR_MW_CEC_DeviceLA_e>(dst);
    msg.enOpcode = static_cast<VYR_MW_CEC_OpCode_e>(opcode);
    for (int i = 0; i < 16; ++i) {
        msg.szPara[i] = static_cast<U8>(i + 1);
    }
    msg.u8MsgLen = static_cast<U8>(length);
    return msg;
}

}  // namespace

TEST_F(CecCtrl, FactoryHandsOutTheControllerAndTheDefaultInDebugMode) {
    VyrCommonCecCtrlInterface* object = VyrCommonHal::getCommonCecCtrlInterface();
    EXPECT_EQ(object, static_cast<VyrCommonCecCtrlInterface*>(ctrl));
    EXPECT_EQ(VyrInternalHal::getCommonCecCtrlInterface(), object);
    DebugClient client;
    VyrCommonCecCtrlInterface* debugObject = VyrCommonHal::getCommonCecCtrlInterface();
    ASSERT_NE(debugObject, object);
    EXPECT_EQ(dynamic_cast<VyrHalCecCtrl*>(debugObject), nullptr);
    EXPECT_NE(dynamic_cast<VyrCommonCecCtrlBase*>(debugObject), nullptr);

    U8 u8 = 7;
    E_ARC_TX_STATE_TYPE_E state = E_ARC_TX_STATE_EARC;
    U8 sad[3] = {0x57, 0x07, 0x01};
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(debugObject->initCEC(), -2);
    EXPECT_EQ(debugObject->getRxMsgLen(&u8), -2);
    EXPECT_EQ(debugObject->set_eARCEnable(VYR_TRUE), -2);
    EXPECT_EQ(debugObject->get_eARCState(nullptr), -1);
    EXPECT_EQ(debugObject->get_eARCState(&state), -2);
    EXPECT_EQ(debugObject->setShortAudioDescript(sad, 3), VYR_FALSE);
    std::string text = out.finish();
    EXPECT_EQ(text.find("[I:ATVMW@Common_CEC]function: initCEC ,line "), 0u) << text;
    EXPECT_EQ(text.find("getRxMsgLen"), std::string::npos) << "answers without a line";
    EXPECT_NE(text.find("function: set_eARCEnable ,line "), std::string::npos);
    EXPECT_NE(text.find(",bEnable=1\n\n"), std::string::npos);
    EXPECT_NE(text.find("[get_eARCState,"), std::string::npos);
    EXPECT_NE(text.find("function: setShortAudioDescript ,line "), std::string::npos);
    EXPECT_EQ(u8, 7);
    EXPECT_TRUE(sim::calls().empty()) << "the default object reaches no hardware";
}

TEST_F(CecCtrl, ReceivedFramesComeBackInOrder) {
    start();
    receive({{0x40, 0x36}, {0x4F, 0x82, 0x10, 0x00}, {0x05, 0x90, 0x01}});
    EXPECT_EQ(queued(), 3);
    VYR_MW_CEC_MsgInfo_t msg{};
    ASSERT_EQ(ctrl->getTxMsg(&msg), 0);
    EXPECT_EQ(msg.enSrcAddr, 4);
    EXPECT_EQ(msg.enDstAddr, 0);
    EXPECT_EQ(msg.enOpcode, 0x36);
    EXPECT_EQ(msg.u8MsgLen, 2);
    EXPECT_EQ(takeAll(),
              (std::vector<std::vector<unsigned char>>{{0x4F, 0x82, 0x10, 0x00}, {0x05, 0x90, 0x01}}));
    EXPECT_EQ(queued(), 0);

    VYR_MW_CEC_MsgInfo_t untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    VYR_MW_CEC_MsgInfo_t copy = untouched;
    EXPECT_EQ(ctrl->getTxMsg(&untouched), -1);
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);
    EXPECT_EQ(ctrl->getTxMsg(nullptr), -1);
    EXPECT_EQ(ctrl->getRxMsgLen(nullptr), -1);
}

TEST_F(CecCtrl, ShortFailedAndDisabledFramesAreDropped) {
    ASSERT_EQ(ctrl->initCEC(), 0);
    receive({{0x40, 0x36}});
    EXPECT_EQ(queued(), 0) << "queuing is off after the start";
    ASSERT_EQ(ctrl->setCECEnable(VYR_TRUE), 0);
    sim::queueResult("readRxMessage", -1);
    receive({{0x40}, {0x41, 0x36}});
    EXPECT_EQ(takeAll(), (std::vector<std::vector<unsigned char>>{{0x41, 0x36}}));
    ASSERT_EQ(ctrl->setCECEnable(VYR_FALSE), 0);
    receive({{0x40, 0x36}});
    EXPECT_EQ(queued(), 0);
}

TEST_F(CecCtrl, QueueHolds201FramesAndDropsTheNext) {
    start();
    std::vector<std::vector<unsigned char>> frames;
    for (int i = 0; i < 202; ++i) {
        frames.push_back({0x40, 0x89, static_cast<unsigned char>(i)});
    }
    vyrtest::CaptureFd err(2);
    receive(frames);
    EXPECT_EQ(queued(), 201);
    VYR_MW_CEC_MsgInfo_t msg{};
    ASSERT_EQ(ctrl->getTxMsg(&msg), 0);
    EXPECT_EQ(msg.szPara[0], 0);
    receive({{0x40, 0x89, 0xFF}});
    std::string text = err.finish();
    size_t first = text.find("cec receive buffer overflow!");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("cec receive buffer overflow!", first + 1), std::string::npos) << "one frame dropped";
    EXPECT_EQ(queued(), 201);
    std::vector<std::vector<unsigned char>> kept = takeAll();
    ASSERT_EQ(kept.size(), 201u);
    EXPECT_EQ(kept.front(), (std::vector<unsigned char>{0x40, 0x89, 1}));
    EXPECT_EQ(kept[199], (std::vector<unsigned char>{0x40, 0x89, 200}));
    EXPECT_EQ(kept.back(), (std::vector<unsigned char>{0x40, 0x89, 0xFF})) << "201 was the one dropped";
}

TEST_F(CecCtrl, EnablingKeepsOrEmptiesTheQueue) {
    start();
    receive({{0x40, 0x36}, {0x40, 0x04}});
    EXPECT_EQ(ctrl->setCECEnable(VYR_TRUE), 0);
    EXPECT_EQ(queued(), 2) << "the same state only logs";
    EXPECT_EQ(sim::cec().get().systemControl, (std::vector<int>{2, 1}));
    EXPECT_EQ(ctrl->setCECEnable(VYR_FALSE), 0);
    EXPECT_EQ(queued(), 0);
    VYR_BOOL on = VYR_TRUE;
    EXPECT_EQ(ctrl->getCECEnable(&on), 0);
    EXPECT_EQ(on, VYR_FALSE);
    EXPECT_EQ(ctrl->getCECEnable(nullptr), -1);

    sim::setResult("hdmi_option_system_cec_control", -1);
    EXPECT_EQ(ctrl->setCECEnable(VYR_TRUE), -1);
    EXPECT_EQ(ctrl->getCECEnable(&on), 0);
    EXPECT_EQ(on, VYR_FALSE) << "the old state stays";
    receive({{0x40, 0x36}});
    EXPECT_EQ(queued(), 0);
}

TEST_F(CecCtrl, SendAndPollResultsMapToErrorCodes) {
    ASSERT_EQ(ctrl->initCEC(), 0);
    struct Case {
        int device;
        VYR_MW_CEC_ErrorCode_e code;
    };
    for (Case c : {Case{0, E_MW_CEC_TX_SUCCESS}, Case{1, E_MW_CEC_NACK}, Case{2, E_MW_CEC_SYSTEM_BUSY},
                   Case{3, E_MW_CEC_RF}, Case{-1, E_MW_CEC_LOST_ABT}, Case{7, E_MW_CEC_LOST_ABT}}) {
        VYR_MW_CEC_ErrorCode_e code = E_MW_CEC_FEATURE_ABORT;
        sim::queueResult("sendMessage", c.device);
        EXPECT_EQ(ctrl->sendTxMsg(message(0, 5, 0x36, 2), &code), 0) << c.device;
        EXPECT_EQ(code, c.code) << "send " << c.device;
        code = E_MW_CEC_FEATURE_ABORT;
        sim::queueResult("cec_write", c.device);
        EXPECT_EQ(ctrl->pollingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_AUDIO_SYS, &code), 0) << c.device;
        EXPECT_EQ(code, c.code) << "poll " << c.device;
    }
    VYR_MW_CEC_ErrorCode_e code = E_MW_CEC_FEATURE_ABORT;
    EXPECT_EQ(ctrl->pollingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_TV, &code), 0);
    EXPECT_EQ(code, E_MW_CEC_LOST_ABT) << "the TV polls no one at its own address";
    sim::clearCalls();
    EXPECT_EQ(ctrl->sendTxMsg(message(0, 5, 0x36, 2), nullptr), -1);
    EXPECT_EQ(ctrl->pollingTxDevice(E_MW_CEC_LA_TV, E_MW_CEC_LA_AUDIO_SYS, nullptr), -1);
    EXPECT_EQ(sim::callCount("sendMessage") + sim::callCount("cec_write"), 0u);

    EXPECT_EQ(ctrl->sendTxMsg(message(4, 0, 0x82, 2), &code), 0);
    EXPECT_EQ(ctrl->sendTxMsg(message(4, 0, 0x89, 40), &code), 0);
    std::vector<sim::Call> sent = sim::callsTo("sendMessage");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args, "4, 0, 0, , 0x82");
    EXPECT_EQ(sent[1].args, "4, 0, 16, 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10, 0x89");
}

TEST_F(CecCtrl, StopRightAfterStartJoinsTheThread) {
    for (int cycle = 0; cycle < 10; ++cycle) {
        ASSERT_EQ(ctrl->initCEC(), 0) << cycle;
        EXPECT_TRUE(g_bCecRecvStarted.load());
        EXPECT_EQ(ctrl->deinitCEC(), 0) << cycle;
        EXPECT_FALSE(g_bCecRecvStarted.load());
        EXPECT_EQ(g_bCecRecvRun.load(), 0);
    }
    EXPECT_EQ(sim::callCount("unInit"), 10u);
    EXPECT_EQ(ctrl->deinitCEC(), 0) << "a second stop only stops the device layer again";
}

TEST_F(CecCtrl, StopAfterAFailedStartIsSafe) {
    sim::setResult("cec_open", -1);
    EXPECT_EQ(ctrl->initCEC(), -1);
    EXPECT_FALSE(g_bCecRecvStarted.load());
    EXPECT_EQ(ctrl->deinitCEC(), 0);
    sim::reset();
    EXPECT_EQ(ctrl->initCEC(), 0) << "the failed start was stopped";
}

TEST_F(CecCtrl, ThreadStopsBeforeTheDeviceLayerAndTheStopIsBounded) {
    sim::cec().edit([](sim::CecState& s) { s.libraryExits = false; });
    const std::thread::id caller = std::this_thread::get_id();
    vyrtest::Recorder<bool> threadAtWait;  // whether the receive thread was still there at each of its waits
    vyrhost::setSleepHook([&](uint64_t us) {
        if (std::this_thread::get_id() == caller) {
            EXPECT_EQ(us, 100000u);
            threadAtWait.add(g_bCecRecvStarted.load() || g_bCecRecvRun.load() != 0);
        }
    });
    start();
    receive({{0x40, 0x36}});
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(ctrl->deinitCEC(), 0);
    EXPECT_NE(err.finish().find("did not stop"), std::string::npos);
    EXPECT_EQ(threadAtWait.values(), std::vector<bool>(30, false));
    EXPECT_EQ(sim::callCount("unInit"), 1u);
    EXPECT_EQ(queued(), 0) << "the thread empties the queue as it ends";
    vyrhost::setSleepHook(nullptr);
}

TEST_F(CecCtrl, ShortAudioDescriptorsAreCheckedRenderedAndPassedOn) {
    struct Case {
        std::vector<U8> sad;
        VYR_BOOL atmos;
        std::string rendered;
    };
    std::vector<U8> eleven;
    std::string thirty;
    for (int k = 0; k < 10; ++k) {
        eleven.insert(eleven.end(), {0x09, 0x07, 0x07});
        thirty += "090707";
    }
    eleven.insert(eleven.end(), {0x57, 0x06, 0x01});  // only the eleventh announces Atmos
    const Case cases[] = {
        {{0x57, 0x06, 0x01}, VYR_TRUE, "570601\n"},
        {{0x57, 0x06, 0x00}, VYR_FALSE, "570600\n"},
        {{0x09, 0x07, 0x07, 0x57}, VYR_FALSE, "09070757\n"},
        {{0x09, 0x07, 0x07, 0x57, 0x06, 0x01}, VYR_TRUE, "090707570601\n"},
        {eleven, VYR_TRUE, thirty + "\n"},
    };
    for (const Case& c : cases) {
        sim::clearCalls();
        std::vector<U8> sad = c.sad;
        vyrtest::CaptureFd log(2);
        EXPECT_EQ(ctrl->setShortAudioDescript(sad.data(), static_cast<U8>(sad.size())), c.atmos)
            << c.rendered;
        std::string hex = c.rendered.substr(0, c.rendered.size() - 1);
        EXPECT_NE(log.finish().find(" command: echo " + hex + "  > " + kArcAudioType + "\n"),
                  std::string::npos)
            << "the command line the receiver's attribute gets, as logged";
        EXPECT_EQ(root.read(kArcAudioType), c.rendered);
        EXPECT_EQ(sim::audio().get().shortAudioDescriptor, std::vector<unsigned char>(sad.begin(), sad.end()))
            << "the whole list goes to the audio object";
    }
    root.write(kArcAudioType, "kept\n");
    sim::clearCalls();
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(ctrl->setShortAudioDescript(nullptr, 3), VYR_FALSE);
    EXPECT_NE(out.finish().find("null ptr!"), std::string::npos);
    EXPECT_EQ(root.read(kArcAudioType), "kept\n");
    EXPECT_EQ(sim::callCount("set_ShortAudio_Descriptor"), 0u);
}

TEST_F(CecCtrl, ArcOffClearsTheMuteReasonsAndMutesSpdif) {
    bIsVyrMuteNewMode = 1;
    bIsUserMuteStatus = 0;
    bIsTrackMuteStatus = bIsAppMuteStatus = bIsAmpMuteStatus = 1;
    sim::clearCalls();
    EXPECT_EQ(ctrl->setARCEnable(VYR_FALSE), 0);
    EXPECT_EQ(bIsTrackMuteStatus + bIsAppMuteStatus + bIsAmpMuteStatus, 0);
    EXPECT_EQ(sim::functionsCalled(),
              (std::vector<std::string>{"setARCEnable", "setDeviceConnectionState", "setMasterVolumeMute",
                                        "setAMPMute", "setSpdifMute"}));
    EXPECT_EQ(sim::callsTo("setARCEnable").at(0).args, "0");
    EXPECT_EQ(sim::callsTo("setAMPMute").at(0).args, "0");
    EXPECT_EQ(sim::callsTo("setSpdifMute").at(0).args, "1");
    EXPECT_EQ(sim::audio().get().spdifMute, 1);

    sim::clearCalls();
    EXPECT_EQ(ctrl->setARCEnable(VYR_TRUE), 0);
    EXPECT_EQ(sim::functionsCalled(),
              (std::vector<std::string>{"setARCEnable", "setDeviceConnectionState", "setSpdifMute"}));
    EXPECT_EQ(sim::audio().get().spdifMute, 0);

    sim::queueResult("setSpdifMute", -1);
    EXPECT_EQ(ctrl->setARCEnable(VYR_FALSE), -1);
}
