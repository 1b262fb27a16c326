// Source switching of the video controller: init, the input and output
// channels, the wait for the old video path, the decoder and port steps, the
// panel refresh rate through the compositor tool, game mode and the source
// detection devices, over the simulated SoC and a fixture root.
#include <sys/stat.h>

#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "video_fixture.h"
#include "vyrsoc/edid.h"
#include "vyrsoc/sysfs.h"
#include "vyrsoc/tvin.h"

using namespace videotest;

namespace {

const char kVfmMap[] = "/sys/class/vfm/map";
const char kFrameRateHint[] = "/sys/class/display/fr_hint";

const char kBusyMap[] =
    "default { decoder(1) ppmgr(0) deinterlace(0) amvideo }\n"
    "vdec-map-0 { vdec-map-0(0) amvideo }\n";
const char kIdleMap[] =
    "default { decoder(0) amvideo }\n"
    "vdec-map-0 { vdec-map-0(0) amvideo }\n";

VYR_MW_TIMING_INFO_S timingAt(U32 rate) {
    VYR_MW_TIMING_INFO_S timing{};
    timing.width = 1920;
    timing.height = 1080;
    timing.frameRate = rate;
    return timing;
}

class VideoSwitch : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        for (const char* file :
             {kFrameRateHint, "/sys/class/tsync/enable", "/sys/class/tsync/mode",
              "/sys/module/amvdec_ports/parameters/bypass_vpp", "/sys/class/hdmirx/hdmirx0/cec"}) {
            root.write(file, "");
        }
    }
    void show(VYR_MW_SRC_E source) {
        VYR_MW_WINDOW_ATTR_S attr{};
        attr.window = VYR_MW_WINDOW_MAIN;
        ASSERT_EQ(ctrl()->create(source, &attr), 0);
    }
    // A source shown with a stable signal read, ready for its output channel.
    void readStable(VYR_MW_SRC_E source, tvin_sig_fmt_t fmt, unsigned fps) {
        setSignal(fmt, TVIN_SIG_STATUS_STABLE, fps);
        VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
        ASSERT_EQ(ctrl()->getSignalStatusSync(source, &status), 0);
        ASSERT_EQ(status, VYR_MW_SIGNAL_SUPPORT);
    }
    static std::vector<std::string> portCalls() {
        return callsAmong({"AML_HAL_Tvin_StopDecoder", "AML_HAL_Tvin_ClosePort", "AML_HAL_Tvin_OpenPort",
                           "AML_HAL_Tvin_StartDecoder"});
    }
};

}  // namespace

TEST_F(VideoSwitch, HdmiSourceComesUpInTheSocOrder) {
    std::vector<U8> image(256, 0x5a);
    ASSERT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_20, image.data(), 256), 0);
    ASSERT_EQ(ctrl()->init(VYR_MW_DEVICEPINMAP_S{}), 0);
    show(VYR_MW_SRC_HDMI1);
    ASSERT_EQ(ctrl()->openInputChannel(VYR_MW_SRC_HDMI1), 0);
    readStable(VYR_MW_SRC_HDMI1, TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, 60);
    VYR_MW_TIMING_INFO_S timing{};
    ASSERT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_HDMI1, &timing), 0);
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI1, &timing, nullptr), 0);

    std::vector<std::string> expected = {
        "AML_HAL_Tvin_Init", "HDMIRxOpenMoudle", "InitSourcePortMap", "SetHdmiPortCecPhysicAddr",
        "SSMSetHDMIEdid",
        // open input: no decoder ran, so nothing to stop
        "AML_HAL_Tvin_ClosePort", "AML_HAL_Tvin_OpenPort", "AML_HAL_VDIN_OpenHDMIPinMuxOn",
        // open output: panel rate, then signal, decoder and picture parameters
        "AML_HAL_Get_Panel_Timming", "Aml_hal_core_PQ_setSigInfo", "AML_HAL_Tvin_StartDecoder",
        "Aml_hal_core_PQ_SetCVD2Values", "Aml_hal_core_PQ_setSigInfo", "Aml_hal_core_PQ_LoadPQSettings"};
    EXPECT_EQ(
        callsAmong({"AML_HAL_Tvin_Init", "HDMIRxOpenMoudle", "InitSourcePortMap", "SetHdmiPortCecPhysicAddr",
                    "SSMSetHDMIEdid", "AML_HAL_Tvin_StopDecoder", "AML_HAL_Tvin_ClosePort",
                    "AML_HAL_Tvin_OpenPort", "AML_HAL_VDIN_OpenHDMIPinMuxOn", "AML_HAL_Get_Panel_Timming",
                    "Aml_hal_core_PQ_setSigInfo", "AML_HAL_Tvin_StartDecoder",
                    "Aml_hal_core_PQ_SetCVD2Values", "Aml_hal_core_PQ_LoadPQSettings"}),
        expected);
    EXPECT_EQ(sim::callsTo("AML_HAL_Tvin_OpenPort")[0].args, "0x4000");
    EXPECT_EQ(sim::callsTo("AML_HAL_Tvin_StartDecoder")[0].args, "0x4000");
    EXPECT_EQ(compositorCalls(), std::vector<std::string>{"set mode 1920x1080x60|/run"});
    EXPECT_EQ(sim::sysfsWrites("/sys/module/amvdec_ports/parameters/bypass_vpp"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(sim::sysfsWrites("/sys/class/tsync/enable"), std::vector<std::string>{"0"});
    EXPECT_EQ(sim::sysfsWrites("/sys/class/tsync/mode"), std::vector<std::string>{"0"});
    EXPECT_EQ(m_is_decoder_start, 1);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_HDMI1);
    EXPECT_TRUE(sim::tvin().get().decoderRunning);
    // The decoder settles 20 ms before its picture values; init waits 1 ms after the fill.
    EXPECT_TRUE(sleeps.waitFor([](uint64_t us) { return us == 20000; }));
    EXPECT_TRUE(sleeps.waitFor([](uint64_t us) { return us == 1000; }));

    ASSERT_EQ(ctrl()->deInit(), 0);
    EXPECT_EQ(callsAmong({"AML_HAL_Tvin_Uninit", "HDMIRxCloseMoudle"}),
              (std::vector<std::string>{"AML_HAL_Tvin_Uninit", "HDMIRxCloseMoudle"}));
}

TEST_F(VideoSwitch, DigitalInputMovesTheSourceWithoutAPort) {
    ASSERT_EQ(ctrl()->openInputChannel(VYR_MW_SRC_DIG1), 0);
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), VYR_MW_SRC_DIG1);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_DIG1);
    EXPECT_EQ(GetEnterAtvSourceFlag(), 1);
    EXPECT_TRUE(portCalls().empty());
    EXPECT_EQ(sim::callCount("tvReadSysfs"), 0u) << "no wait for the old path";
    EXPECT_EQ(ctrl()->openInputChannel(static_cast<VYR_MW_SRC_E>(15)), -1);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_DIG1);
}

TEST_F(VideoSwitch, FailedPortOpenReportsButMovesTheSource) {
    sim::setResult("AML_HAL_Tvin_OpenPort", -1);
    EXPECT_EQ(ctrl()->openInputChannel(VYR_MW_SRC_HDMI2), -1);
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), VYR_MW_SRC_HDMI2);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_HDMI2);
    EXPECT_EQ(sim::callCount("AML_HAL_VDIN_OpenHDMIPinMuxOn"), 0u);
    EXPECT_EQ(sim::sysfsWrites("/sys/class/tsync/mode"), std::vector<std::string>{"0"})
        << "closed as on success";
}

TEST_F(VideoSwitch, GameMode) {
    ASSERT_EQ(ctrl()->openInputChannel(VYR_MW_SRC_HDMI3), 0);
    sim::clearCalls();
    EXPECT_EQ(ctrl()->setGameMode(VYR_TRUE, VYR_FALSE), 0);
    EXPECT_EQ(mGameModeStatus, 1);
    EXPECT_TRUE(portCalls().empty());
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_SetGameMode")[0].args, "1");

    // With mute the current source's port is switched again.
    EXPECT_EQ(ctrl()->setGameMode(VYR_FALSE, VYR_TRUE), 0);
    EXPECT_EQ(mGameModeStatus, 0);
    EXPECT_EQ(portCalls(), (std::vector<std::string>{"AML_HAL_Tvin_ClosePort", "AML_HAL_Tvin_OpenPort"}));
    EXPECT_EQ(sim::callsTo("AML_HAL_Tvin_OpenPort")[0].args, "0x4002");

    sim::queueResult("AML_HAL_Tvin_OpenPort", -1);
    EXPECT_EQ(ctrl()->setGameMode(VYR_TRUE, VYR_TRUE), -1);
    EXPECT_EQ(mGameModeStatus, 1) << "the picture mode changed even though the port did not";

    sim::setResult("Aml_hal_core_PQ_SetGameMode", -1);
    EXPECT_EQ(ctrl()->setGameMode(VYR_FALSE, VYR_FALSE), -1);
    EXPECT_EQ(mGameModeStatus, 1);
}

TEST_F(VideoSwitch, WaitForTheOldPath) {
    // Busy in the default section: every poll sleeps 10 ms, N polls give up.
    root.write(kVfmMap, kBusyMap);
    EXPECT_EQ(WaitVfmNoActive(50), 1);
    EXPECT_EQ(sim::callCount("tvReadSysfs"), 5u);
    EXPECT_EQ(sleeps.values(), std::vector<uint64_t>(5, 10000));

    struct Case {
        const char* map;  // null: no map file
        int waitMs;
        int result;
        size_t reads;
    } cases[] = {
        {kIdleMap, 4000, 0, 1},
        {"vdec-map-0 { vdec-map-0(0) amlvideo(1) }\n", 30, 1, 3},
        {"vdec-map-0 { vdec-map-0(0) decoder(1) }\n", 30, 0, 1},  // decoder counts in default only
        {"default { ionvideo amvideo }\n", 20, 1, 2},
        {"default { decoder(1) amvideo\n", 30, 0, 1},  // no closing brace: not busy
        {"tvpath { decoder(1) }\n", 30, 0, 1},         // neither section
        {nullptr, 30, 0, 1},
        {kBusyMap, 5, 1, 0},  // under one poll: timed out at once
        {kBusyMap, -20, 0, 0},
    };
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.map != nullptr) caseRoot.write(kVfmMap, c.map);
        sim::clearCalls();
        EXPECT_EQ(WaitVfmNoActive(c.waitMs), c.result) << (c.map ? c.map : "no map") << c.waitMs;
        EXPECT_EQ(sim::callCount("tvReadSysfs"), c.reads) << (c.map ? c.map : "no map") << c.waitMs;
    }
}

TEST_F(VideoSwitch, PathReleasedDuringTheWaitEndsItAtTheNextPoll) {
    root.write(kVfmMap, kBusyMap);
    int polls = 0;
    vyrhost::setSleepHook([&](uint64_t) {
        if (++polls == 3) root.write(kVfmMap, kIdleMap);
    });
    EXPECT_EQ(WaitVfmNoActive(4000), 0);
    EXPECT_EQ(sim::callCount("tvReadSysfs"), 4u);
}

TEST_F(VideoSwitch, DecoderStopsOnlyWhatItStarted) {
    m_is_decoder_start = 1;
    EXPECT_EQ(StopDecoder(), 0);
    EXPECT_EQ(StopDecoder(), 1);
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_StopDecoder"), 1u);

    // A stop that fails keeps the port as it is.
    m_is_decoder_start = 1;
    sim::setResult("AML_HAL_Tvin_StopDecoder", -1);
    sim::clearCalls();
    EXPECT_EQ(SwitchPort(TVIN_PORT_HDMI1), -1);
    EXPECT_EQ(portCalls(), std::vector<std::string>{"AML_HAL_Tvin_StopDecoder"});
    EXPECT_EQ(m_is_decoder_start, 1);
}

TEST_F(VideoSwitch, FailedDecoderStartStillLoadsThePicture) {
    sim::setResult("AML_HAL_Tvin_StartDecoder", -1);
    tvin_info_t info{};
    info.fmt = TVIN_SIG_FMT_CVBS_PAL_I;
    StartDocoderPara(info, SOURCE_TV);
    EXPECT_EQ(m_is_decoder_start, 0);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetCVD2Values"), 0u);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_LoadPQSettings"), 1u);
    EXPECT_EQ(sleeps.size(), 0u);
}

TEST_F(VideoSwitch, NoDecoderBeforeAStableRead) {
    show(VYR_MW_SRC_HDMI1);
    VYR_MW_TIMING_INFO_S timing = timingAt(60);
    EXPECT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI1, &timing, nullptr), 0);
    readStable(VYR_MW_SRC_HDMI1, TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, 60);
    setSignal(TVIN_SIG_FMT_NULL, TVIN_SIG_STATUS_NOSIG, 0);
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    ASSERT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI1, &status), 0);
    EXPECT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI1, &timing, nullptr), 0);
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_StartDecoder"), 0u);
    EXPECT_TRUE(compositorCalls().empty());
    EXPECT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI1, nullptr, nullptr), -1);
}

TEST_F(VideoSwitch, TunerRateFollowsItsColourSystem) {
    bIsPanelAutoFrameRate = 1;  // as init leaves it
    show(VYR_MW_SRC_ATV);
    readStable(VYR_MW_SRC_ATV, TVIN_SIG_FMT_CVBS_PAL_I, 50);
    VYR_MW_TIMING_INFO_S timing = timingAt(25);
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_ATV, &timing, nullptr), 0);
    readStable(VYR_MW_SRC_ATV, TVIN_SIG_FMT_CVBS_NTSC_M, 60);
    timing = timingAt(30);
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_ATV, &timing, nullptr), 0);
    EXPECT_EQ(sim::sysfsWrites(kFrameRateHint), (std::vector<std::string>{"5000", "6000"}));
    EXPECT_EQ(compositorCalls(),
              (std::vector<std::string>{"set mode 1920x1080x50|/run", "set mode 1920x1080x60|/run"}));

    // Without the automatic rate the tuner only hints.
    bIsPanelAutoFrameRate = 0;
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_ATV, &timing, nullptr), 0);
    EXPECT_EQ(compositorCalls().size(), 2u);
}

TEST_F(VideoSwitch, HdmiPanelRateFollowsTheTimingInGameOrAutoMode) {
    show(VYR_MW_SRC_HDMI2);
    readStable(VYR_MW_SRC_HDMI2, TVIN_SIG_FMT_HDMI_1920X1080P_50HZ, 50);
    VYR_MW_TIMING_INFO_S timing = timingAt(50);
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI2, &timing, nullptr), 0);
    mGameModeStatus = 1;
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI2, &timing, nullptr), 0);
    EXPECT_EQ(compositorCalls(),
              (std::vector<std::string>{"set mode 1920x1080x60|/run", "set mode 1920x1080x50|/run"}));
    EXPECT_TRUE(sim::sysfsWrites(kFrameRateHint).empty());

    // A panel whose timing cannot be read keeps its rate.
    sim::setResult("AML_HAL_Get_Panel_Timming", -1);
    ASSERT_EQ(ctrl()->openOutputChannel(VYR_MW_SRC_HDMI2, &timing, nullptr), 0);
    EXPECT_EQ(compositorCalls().size(), 2u);
}

TEST_F(VideoSwitch, HdmiFrameRateSnapsToStandardRates) {
    struct Case {
        unsigned fps;
        int rate;
    } cases[] = {{59, 60}, {61, 60}, {29, 29}, {30, 30}, {49, 50}, {24, 24}, {23, 23}, {58, 58}, {120, 120}};
    for (const Case& c : cases) {
        setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_STABLE, c.fps);
        EXPECT_EQ(getHDMIFrameRate(), c.rate) << c.fps;
    }
    sim::queueResult("VDIN_GetSignalInfo", -1);
    EXPECT_EQ(getHDMIFrameRate(), 60);

    struct Freq {
        tv_source_input_type_t type;
        tvin_sig_fmt_t fmt;
        unsigned fps;
        int freq;
    } freqs[] = {{SOURCE_TYPE_HDMI, TVIN_SIG_FMT_NULL, 29, 50},
                 {SOURCE_TYPE_HDMI, TVIN_SIG_FMT_NULL, 30, 60},
                 {SOURCE_TYPE_HDMI, TVIN_SIG_FMT_NULL, 59, 60},
                 {SOURCE_TYPE_TV, TVIN_SIG_FMT_CVBS_PAL_I, 0, 50},
                 {SOURCE_TYPE_AV, TVIN_SIG_FMT_CVBS_NTSC_M, 0, 60}};
    for (const Freq& f : freqs) {
        setSignal(f.fmt, TVIN_SIG_STATUS_STABLE, f.fps);
        EXPECT_EQ(AutoSetDisplayVFreq(f.type, f.fmt), 0);
        EXPECT_EQ(sim::tvin().get().displayVFreq, f.freq) << f.type << " " << f.fps;
    }
}

TEST_F(VideoSwitch, ClosingTheOutput) {
    m_is_decoder_start = 1;
    EXPECT_EQ(ctrl()->closeOutputChannel(VYR_MW_SRC_HDMI1), 0);
    EXPECT_EQ(
        callsAmong({"AML_HAL_Video_Blackoutpolicy", "AML_HAL_Tvin_StopDecoder", "AML_HAL_Get_Panel_Timming"}),
        (std::vector<std::string>{"AML_HAL_Video_Blackoutpolicy", "AML_HAL_Tvin_StopDecoder",
                                  "AML_HAL_Get_Panel_Timming"}));
    EXPECT_EQ(sim::callsTo("AML_HAL_Video_Blackoutpolicy")[0].args, "1");
    EXPECT_EQ(compositorCalls(), std::vector<std::string>{"set mode 1920x1080x60|/run"});

    sim::clearCalls();
    EXPECT_EQ(ctrl()->closeOutputChannel(VYR_MW_SRC_YPBPR1), 0);
    EXPECT_TRUE(sim::calls().empty()) << "only the buffer hook, which has nothing to do here";
    EXPECT_EQ(compositorCalls().size(), 1u);

    // A frozen tuner picture stays when the output closes.
    bFreeze = 1;
    sim::clearCalls();
    EXPECT_EQ(ctrl()->closeOutputChannel(VYR_MW_SRC_ATV), 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_Video_Blackoutpolicy")[0].args, "0");
    EXPECT_EQ(ctrl()->closeOutputChannel(VYR_MW_SRC_CVBS2), 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_Video_Blackoutpolicy")[1].args, "1");
}

TEST_F(VideoSwitch, ClosingTheInputReleasesThePath) {
    ASSERT_EQ(ctrl()->openInputChannel(VYR_MW_SRC_ATV), 0);
    prevInfo.width = 720;
    m_is_decoder_start = 1;
    sim::clearCalls();
    EXPECT_EQ(ctrl()->closeInputChannel(VYR_MW_SRC_ATV), 0);
    EXPECT_EQ(
        callsAmong({"AML_HAL_Video_Blackoutpolicy", "AML_HAL_Tvin_StopDecoder", "AML_HAL_Tvin_ClosePort"}),
        (std::vector<std::string>{"AML_HAL_Video_Blackoutpolicy", "AML_HAL_Tvin_StopDecoder",
                                  "AML_HAL_Tvin_ClosePort"}));
    EXPECT_EQ(prevInfo.width, 0u);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_MEDIA);
    EXPECT_EQ(sim::sysfsWrites(kFrameRateHint), std::vector<std::string>{"0"});
    EXPECT_EQ(ctrl()->closeInputChannel(VYR_MW_SRC_HDMI1), 0);
    EXPECT_EQ(sim::sysfsWrites(kFrameRateHint).size(), 1u) << "only the tuner clears the hint";
    EXPECT_EQ(ctrl()->closeInputChannel(VYR_MW_SRC_BUTT), -1);
}

TEST_F(VideoSwitch, SourceDetectionRegistersTheDevicesThatOpen) {
    root.mkdir("/dev");
    for (const char* fifo : {"/dev/avin_detect", "/dev/amvideo_poll"}) {
        ASSERT_EQ(mkfifo(root.path(fifo).c_str(), 0600), 0);
    }
    EXPECT_EQ(SourceConnectInit(), 0);
    std::vector<sim::Call> opens = sim::callsTo("CFile::openFile");
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0].args, "/dev/avin_detect");
    EXPECT_EQ(opens[1].args, "/dev/hdmirx0");
    EXPECT_EQ(opens[2].args, "/dev/amvideo_poll");
    EXPECT_EQ(sim::callCount("Epoll::add"), 2u) << "the missing receiver is skipped";

    sim::setResult("Epoll::create", -1);
    sim::clearCalls();
    EXPECT_EQ(SourceConnectInit(), -1);
    EXPECT_EQ(sim::callCount("CFile::openFile"), 0u);
}
