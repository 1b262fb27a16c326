// Signal status, timing, colour system, HDMI audio, stream information and
// frame counting of the video controller, over the simulated SoC and a
// fixture sysfs tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VyrHalVideoCtrl.h"
#include "VyrInternalHal.h"
#include "videoctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/tvin.h"
#include "vyrtest/flash_image.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

namespace {

const char k4kTiming[] = "/sys/class/hdmirx/hdmirx0/is_4k_timing";
const char kFrameFormat[] = "/sys/class/deinterlace/di0/frame_format";
const char kSampleRate[] = "/sys/module/tvin_hdmirx/parameters/audio_sample_rate";
const char kAudioStatus[] = "/sys/module/tvin_hdmirx/parameters/auds_rcv_sts";
const char kNewFrames[] = "/sys/module/amvideo/parameters/new_frame_count";
const char kFrameRate[] = "/sys/class/video/frame_rate";

VyrCommonVideoCtrlInterface* ctrl() {
    return VyrInternalHal::getCommonVideoCtrlInterface();
}

void setSignal(tvin_sig_fmt_t fmt, tvin_sig_status_t status, unsigned int fps = 60) {
    sim::tvin().edit([&](sim::TvinState& s) {
        s.signal.fmt = fmt;
        s.signal.status = status;
        s.signal.fps = fps;
        s.signal.cfmt = TVIN_YUV444;
    });
}

class VideoSignal : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // The module state outlives a test when the cases share one process.
        std::memset(&cur_sig_info, 0, sizeof cur_sig_info);
        ctrl()->setWorkMode(VYR_MW_TVD_WORK_MODE_NORMAL);
        vyrhost::setSleepHook([this](uint64_t us) { sleeps.push_back(us); });
    }
    void TearDown() override {
        vyrhost::setSleepHook({});
        sim::reset();
    }
    // Shows `source` on a window, as the middleware does before it asks.
    void show(VYR_MW_SRC_E source, VYR_MW_WINDOW_E window = VYR_MW_WINDOW_MAIN) {
        VYR_MW_WINDOW_ATTR_S attr{};
        attr.window = window;
        ASSERT_EQ(ctrl()->create(source, &attr), 0);
        sim::clearCalls();
    }
    VYR_MW_SIGNAL_E routeSignal(VYR_MW_SRC_E source) {
        VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
        EXPECT_EQ(ctrl()->getSignalStatusAsyn(source, &status), 0);
        return status;
    }

    vyrtest::TempRoot root;
    std::vector<uint64_t> sleeps;
};

}  // namespace

TEST_F(VideoSignal, DigitalSourceAnswersTheLastReadWithoutTheSoc) {
    show(VYR_MW_SRC_HDMI3, VYR_MW_WINDOW_SUB);
    show(VYR_MW_SRC_DIG1);
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_DIG1, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_NOSIGNAL) << "the all-zero record at load";

    setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_STABLE);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI3, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_SUPPORT);
    sim::clearCalls();
    setSignal(TVIN_SIG_FMT_NULL, TVIN_SIG_STATUS_NOSIG);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_DIG1, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_SUPPORT) << "the HDMI read before";
    EXPECT_TRUE(sim::calls().empty());
    EXPECT_EQ(routeSignal(VYR_MW_SRC_DIG1), VYR_MW_SIGNAL_SUPPORT);

    // A source without a route is not working.
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_CVBS1, &status), -1);
    EXPECT_EQ(status, VYR_MW_SIGNAL_NOSIGNAL);
    EXPECT_EQ(ctrl()->getSignalStatusAsyn(VYR_MW_SRC_CVBS1, &status), -1);
}

TEST_F(VideoSignal, FourKTimingOnTheFirstTwoHdmiInputs) {
    root.write(k4kTiming, "1\n");
    setSignal(TVIN_SIG_FMT_HDMI_3840_2160_00HZ, TVIN_SIG_STATUS_STABLE);
    for (VYR_MW_SRC_E source : {VYR_MW_SRC_HDMI1, VYR_MW_SRC_HDMI2}) {
        show(source);
        VYR_MW_SIGNAL_E before = routeSignal(source);
        VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
        EXPECT_EQ(ctrl()->getSignalStatusSync(source, &status), 0);
        EXPECT_EQ(status, VYR_MW_SIGNAL_UNSUPPORT);
        EXPECT_EQ(sim::callCount("VDIN_GetSignalInfo"), 0u) << "no read";
        EXPECT_EQ(routeSignal(source), before) << "route not updated";
    }
    show(VYR_MW_SRC_HDMI3);
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI3, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_SUPPORT);
    EXPECT_EQ(sim::callCount("VDIN_GetSignalInfo"), 1u);
    EXPECT_EQ(routeSignal(VYR_MW_SRC_HDMI3), VYR_MW_SIGNAL_SUPPORT);

    root.write(k4kTiming, "0\n");
    show(VYR_MW_SRC_HDMI1);
    setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_NOTSUP);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI1, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_UNSUPPORT);
    setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_UNSTABLE);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI1, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_NOSIGNAL) << "unstable is never reported";
}

TEST_F(VideoSignal, FailedReadKeepsTheRoute) {
    show(VYR_MW_SRC_HDMI2);
    setSignal(TVIN_SIG_FMT_HDMI_1280X720P_60HZ, TVIN_SIG_STATUS_STABLE);
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    ASSERT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI2, &status), 0);
    ASSERT_EQ(routeSignal(VYR_MW_SRC_HDMI2), VYR_MW_SIGNAL_SUPPORT);
    sim::queueResult("VDIN_GetSignalInfo", -1);
    status = VYR_MW_SIGNAL_BUTT;
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI2, &status), -1);
    EXPECT_EQ(status, VYR_MW_SIGNAL_NOSIGNAL);
    EXPECT_EQ(routeSignal(VYR_MW_SRC_HDMI2), VYR_MW_SIGNAL_SUPPORT);
}

TEST_F(VideoSignal, ChannelScanUsesTheLockPoll) {
    show(VYR_MW_SRC_ATV);
    VYR_MW_SIGNAL_E before = routeSignal(VYR_MW_SRC_ATV);
    EXPECT_EQ(ctrl()->setWorkMode(VYR_MW_TVD_WORK_MODE_CHAN_SCAN), 0);
    // Bit 1 is ignored: 2 is not locked, 3 is.
    sim::tvin().edit([](sim::TvinState& s) { s.cvbsLockSequence = {0, 2, 3}; });
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_ATV, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_SUPPORT);
    EXPECT_EQ(sleeps, (std::vector<uint64_t>{50000, 50000}));
    EXPECT_EQ(sim::callCount("VDIN_GetSignalInfo"), 0u);
    EXPECT_EQ(routeSignal(VYR_MW_SRC_ATV), before) << "the scan path leaves the route";

    sleeps.clear();
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_ATV, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_NOSIGNAL);
    EXPECT_EQ(sleeps.size(), 20u) << "twenty polls of 50 ms";
    EXPECT_EQ(sim::callCount("AML_HAL_Afe_GetCVBSLockStatus"), 23u);

    EXPECT_EQ(ctrl()->setWorkMode(VYR_MW_TVD_WORK_MODE_NORMAL), 0);
    setSignal(TVIN_SIG_FMT_CVBS_PAL_I, TVIN_SIG_STATUS_STABLE, 50);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_ATV, &status), 0);
    EXPECT_EQ(status, VYR_MW_SIGNAL_SUPPORT);
    EXPECT_EQ(sim::callCount("VDIN_GetSignalInfo"), 1u);
}

TEST_F(VideoSignal, ColourSystem) {
    VyrHalVideoCtrl::SaveCurrentSource(VYR_MW_SRC_HDMI1);
    VYR_MW_CLRSYS_E clrsys = VYR_MW_CLRSYS_BUTT;
    EXPECT_EQ(ctrl()->getColorSys(&clrsys), -1);
    EXPECT_EQ(clrsys, VYR_MW_CLRSYS_BUTT);
    EXPECT_EQ(ctrl()->setColorSys(VYR_MW_CLRSYS_PAL), -1);
    VYR_BOOL is625 = VYR_FALSE;
    EXPECT_EQ(ctrl()->get625Mode(&is625), 0);
    EXPECT_EQ(is625, VYR_TRUE) << "the PAL default";

    struct Case {
        tvin_sig_fmt_t fmt;
        VYR_MW_CLRSYS_E clrsys;
        VYR_MW_TVD_RESOLUTION_E tvd;
        VYR_BOOL is625;
    } cases[] = {
        {TVIN_SIG_FMT_CVBS_NTSC_M, VYR_MW_CLRSYS_NTSC, VYR_MW_TVD_NTSC, VYR_FALSE},
        {TVIN_SIG_FMT_CVBS_NTSC_443, VYR_MW_CLRSYS_NTSC443, VYR_MW_TVD_NTSC_443, VYR_FALSE},
        {TVIN_SIG_FMT_CVBS_PAL_60, VYR_MW_CLRSYS_PAL, VYR_MW_TVD_PAL, VYR_TRUE},
        {TVIN_SIG_FMT_CVBS_PAL_CN, VYR_MW_CLRSYS_PAL_N, VYR_MW_TVD_PAL_NC, VYR_TRUE},
        {TVIN_SIG_FMT_CVBS_SECAM, VYR_MW_CLRSYS_SECAM, VYR_MW_TVD_SECAM, VYR_TRUE},
        {TVIN_SIG_FMT_HDMI_720X480P_60HZ, VYR_MW_CLRSYS_PAL, VYR_MW_TVD_PAL, VYR_TRUE},
    };
    VyrHalVideoCtrl::SaveCurrentSource(VYR_MW_SRC_CVBS2);
    for (const Case& c : cases) {
        setSignal(c.fmt, TVIN_SIG_STATUS_STABLE);
        EXPECT_EQ(ctrl()->getColorSys(&clrsys), 0);
        EXPECT_EQ(clrsys, c.clrsys) << c.fmt;
        VYR_MW_TVD_RESOLUTION_E tvd = VYR_MW_TVD_BUTT;
        EXPECT_EQ(ctrl()->getTimmingResolution(VYR_MW_SRC_CVBS2, &tvd), 0);
        EXPECT_EQ(tvd, c.tvd) << c.fmt;
        EXPECT_EQ(ctrl()->get625Mode(&is625), 0);
        EXPECT_EQ(is625, c.is625) << c.fmt;
    }
    clrsys = VYR_MW_CLRSYS_BUTT;
    sim::queueResult("VDIN_GetSignalInfo", -1);
    EXPECT_EQ(ctrl()->getColorSys(&clrsys), -1);
    EXPECT_EQ(clrsys, VYR_MW_CLRSYS_BUTT);

    VyrHalVideoCtrl::SaveCurrentSource(VYR_MW_SRC_ATV);
    struct Send {
        VYR_MW_CLRSYS_E clrsys;
        const char* fmt;
    } sends[] = {{VYR_MW_CLRSYS_PAL_60, "0x605"},
                 {VYR_MW_CLRSYS_NTSC, "0x601"},
                 {VYR_MW_CLRSYS_AUTO, "0x0"},
                 {VYR_MW_CLRSYS_NTSC_50, "0x0"}};
    for (const Send& s : sends) {
        EXPECT_EQ(ctrl()->setColorSys(s.clrsys), 0);
        EXPECT_EQ(sim::callsTo("AML_HAL_Afe_SetColorSysterm").back().args, s.fmt) << s.clrsys;
    }

    VYR_MW_CLRSYS_FILTER_S filter{VYR_TRUE, VYR_FALSE, VYR_TRUE, VYR_FALSE, VYR_TRUE};
    EXPECT_EQ(ctrl()->setColorSysFilter(&filter), 0);
    VYR_MW_CLRSYS_FILTER_S back{};
    EXPECT_EQ(VyrHalVideoCtrl::instance()->getColorSysFilter(&back), 0);
    EXPECT_EQ(std::memcmp(&back, &filter, sizeof back), 0);
}

TEST_F(VideoSignal, HdmiAudio) {
    struct Case {
        const char* rate;  // null: no file
        bool fourK;
        VYR_MW_SAMPLE_RATE_E expected;
    } cases[] = {{"48000\n", false, VYR_MW_SAMPLE_RATE_48K},
                 {"47000", false, VYR_MW_SAMPLE_RATE_UNKNOWN},
                 {"192000", false, VYR_MW_SAMPLE_RATE_192K},
                 {"48000", true, VYR_MW_SAMPLE_RATE_UNKNOWN},
                 {nullptr, false, VYR_MW_SAMPLE_RATE_UNKNOWN}};
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.rate) caseRoot.write(kSampleRate, c.rate);
        caseRoot.write(k4kTiming, c.fourK ? "1" : "0");
        VYR_MW_SAMPLE_RATE_E rate = VYR_MW_SAMPLE_RATE_BUTT;
        EXPECT_EQ(ctrl()->getHdmiAudioInfo(&rate, nullptr), 0);
        EXPECT_EQ(rate, c.expected) << (c.rate ? c.rate : "none") << " 4k=" << c.fourK;
    }
    VYR_MW_SAMPLE_RATE_E* noRate = nullptr;
    EXPECT_EQ(ctrl()->getHdmiAudioInfo(noRate, nullptr), -1);

    VYR_MW_SIG_STATUS_E status = VYR_MW_SIG_BUTT;
    EXPECT_EQ(ctrl()->getHdmiAudioStatus(&status), 0);
    EXPECT_EQ(status, VYR_MW_SIG_NO_SIGNAL) << "no status file";
    root.write(kAudioStatus, "1\n");
    EXPECT_EQ(ctrl()->getHdmiAudioStatus(&status), 0);
    EXPECT_EQ(status, VYR_MW_SIG_SUPPORT);
    root.write(k4kTiming, "1");
    EXPECT_EQ(ctrl()->getHdmiAudioStatus(&status), 0);
    EXPECT_EQ(status, VYR_MW_SIG_NO_SIGNAL);
}

TEST_F(VideoSignal, NewFramesSinceTheLastCall) {
    VYR_BOOL complete = VYR_TRUE;
    EXPECT_EQ(ctrl()->getDtvAVSyncState(&complete), 0);
    EXPECT_EQ(complete, VYR_FALSE) << "no counter file";
    root.write(kNewFrames, "0\n");
    complete = VYR_TRUE;
    EXPECT_EQ(ctrl()->getDtvAVSyncState(&complete), 0);
    EXPECT_EQ(complete, VYR_FALSE) << "no frame yet";
    root.write(kNewFrames, "12\n");
    EXPECT_EQ(ctrl()->getDtvAVSyncState(&complete), 0);
    EXPECT_EQ(complete, VYR_TRUE);
    EXPECT_EQ(ctrl()->getDtvAVSyncState(&complete), 0);
    EXPECT_EQ(complete, VYR_FALSE) << "the same counter";
    root.write(kNewFrames, "13\n");
    EXPECT_EQ(ctrl()->getDtvAVSyncState(&complete), 0);
    EXPECT_EQ(complete, VYR_TRUE);
}

TEST_F(VideoSignal, HdTimingTable) {
    show(VYR_MW_SRC_HDMI1);
    struct Case {
        tvin_sig_fmt_t fmt;
        unsigned int fps;
        VYR_MW_HD_RESOLUTION_E expected;
        S32 result;
    } cases[] = {
        {TVIN_SIG_FMT_HDMI_1920X1080I_60HZ, 60, VYR_MW_HD_1080i_60, 0},
        {TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, 29, VYR_MW_HD_1080i_50, -1},  // no row: the size's fallback
        {TVIN_SIG_FMT_HDMI_1920X1080P_24HZ, 24, VYR_MW_HD_1080p_24, 0},
        {TVIN_SIG_FMT_HDMI_1440X576I_50HZ, 50, VYR_MW_HD_576i_50, 0},
        {TVIN_SIG_FMT_HDMI_1280X720P_50HZ, 50, VYR_MW_HD_720p_50, 0},
        {TVIN_SIG_FMT_HDMI_1280X720P_60HZ, 59, VYR_MW_HD_720p_24, -1},
        {TVIN_SIG_FMT_HDMI_720X576P_50HZ, 25, VYR_MW_HD_576i_50, -1},
        {TVIN_SIG_FMT_HDMI_640X480P_60HZ, 60, VYR_MW_HD_480i_60, -1},
    };
    for (const Case& c : cases) {
        setSignal(c.fmt, TVIN_SIG_STATUS_STABLE, c.fps);
        VYR_MW_HD_RESOLUTION_E index = VYR_MW_HD_BUTT;
        EXPECT_EQ(ctrl()->getTimmingResolution(VYR_MW_SRC_HDMI1, &index), c.result) << c.fmt << "@" << c.fps;
        EXPECT_EQ(index, c.expected) << c.fmt << "@" << c.fps;
    }
}

TEST_F(VideoSignal, DigitalTimingComesFromTheCaller) {
    VYR_MW_TIMING_INFO_S reported;
    std::memset(&reported, 0, sizeof reported);
    reported.width = 1920;
    reported.height = 1080;
    reported.frameRate = 59;
    reported.timingIndex = 42;
    EXPECT_EQ(ctrl()->setTimingInfo(VYR_MW_SRC_DIG1, &reported), 0);
    VYR_MW_TIMING_INFO_S back;
    std::memset(&back, 0xEE, sizeof back);
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_DIG1, &back), 0);
    EXPECT_EQ(std::memcmp(&back, &reported, sizeof back), 0);
    EXPECT_TRUE(sim::callsTo("VDIN_GetSignalInfo").empty());

    struct Case {
        const char* frameFormat;  // null: unreadable
        VYR_MW_HD_RESOLUTION_E expected;
        S32 result;
    } cases[] = {{"progressive\n", VYR_MW_HD_1080p_60, 0},
                 {"INTERLACE\n", VYR_MW_HD_1080i_60, 0},
                 {nullptr, VYR_MW_HD_1080p_60, -1}};
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.frameFormat) caseRoot.write(kFrameFormat, c.frameFormat);
        VYR_MW_HD_RESOLUTION_E index = VYR_MW_HD_BUTT;
        EXPECT_EQ(ctrl()->getTimmingResolution(VYR_MW_SRC_DIG1, &index), c.result);
        EXPECT_EQ(index, c.expected) << "59 snaps to 60";
    }
    // DIG2 is stored too, but only DIG1 reads it back.
    reported.width = 720;
    EXPECT_EQ(ctrl()->setTimingInfo(VYR_MW_SRC_DIG2, &reported), 0);
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_DIG1, &back), 0);
    EXPECT_EQ(back.width, 720u);
}

TEST_F(VideoSignal, HdmiTimingRecord) {
    root.write("/sys/class/hdmirx/hdmirx0/scan_mode", "2\n");
    sim::tvin().edit([](sim::TvinState& s) {
        s.signal.fmt = TVIN_SIG_FMT_HDMI_1920X1080I_50HZ;
        s.signal.fps = 50;
        s.signal.cfmt = TVIN_RGB444;
        s.signal.is_dvi = 1;
    });
    VYR_MW_TIMING_INFO_S info;
    std::memset(&info, 0, sizeof info);
    info.aspectWidth = 16;
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_HDMI2, &info), 0);
    EXPECT_EQ(info.width, 1920u);
    EXPECT_EQ(info.height, 1080u);
    EXPECT_EQ(info.frameRate, 50u);
    EXPECT_EQ(info.interlace, VYR_TRUE);
    EXPECT_EQ(info.colorSpace, VYR_MW_COLOR_SPACE_BT601_RGB_FULL);
    EXPECT_EQ(info.formatHDMI, VYR_MW_HDMI_FORMAT_DVI);
    EXPECT_EQ(info.graphicMode, VYR_TRUE);
    EXPECT_EQ(info.sampleRate, VYR_MW_SAMPLE_RATE_96K);
    EXPECT_EQ(info.vBlank, 1u);
    EXPECT_EQ(info.aspectWidth, 16u) << "fields not named keep the caller's value";

    // HDMI4 has no colour space; a composite input is no graphic mode.
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_HDMI4, &info), 0);
    EXPECT_EQ(info.colorSpace, VYR_MW_COLOR_SPACE_UNKNOWN);
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_CVBS1, &info), 0);
    EXPECT_EQ(info.graphicMode, VYR_FALSE);
}

TEST_F(VideoSignal, StartCountWrapsToOne) {
    show(VYR_MW_SRC_MEDIA);
    auto playAt = [](int width, int height) {
        sim::tvin().edit([&](sim::TvinState& s) {
            s.dtvWidth = width;
            s.dtvHeight = height;
        });
    };
    U32 count = 0;
    playAt(1280, 720);
    EXPECT_EQ(ctrl()->getAvplayHandle(), static_cast<HANDLE>(-2));
    EXPECT_EQ(ctrl()->getStartCount(&count), 0);
    EXPECT_EQ(count, 1u) << "the first size change";

    mStartCount = 65533;
    playAt(1920, 1080);
    ctrl()->getAvplayHandle();
    EXPECT_EQ(ctrl()->getStartCount(&count), 0);
    EXPECT_EQ(count, 65534u);
    ctrl()->getAvplayHandle();  // same size: no change
    EXPECT_EQ(ctrl()->getStartCount(&count), 0);
    EXPECT_EQ(count, 65534u);
    playAt(720, 576);
    ctrl()->getAvplayHandle();
    EXPECT_EQ(ctrl()->getStartCount(&count), 0);
    EXPECT_EQ(count, 1u) << "65534 wraps to 1, never 65535";
}

TEST_F(VideoSignal, MediaWindowHandleFollowsTheFrameSize) {
    show(VYR_MW_SRC_MEDIA);
    root.write("/sys/class/video/frame_width", "NA\n");
    EXPECT_EQ(ctrl()->getWndHandleMedia(), static_cast<HANDLE>(-1));
    sim::tvin().edit([](sim::TvinState& s) {
        s.dtvWidth = 1920;
        s.dtvHeight = 1080;
        s.pathActive = true;
    });
    root.write("/sys/class/video/frame_width", "1920\n");
    EXPECT_EQ(ctrl()->getWndHandleMedia(), static_cast<HANDLE>(-2)) << "playing";
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_LoadPQSettings").size(), 1u);
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_LoadPQSettings")[0].args, "10, 0x40a, 0");
    EXPECT_EQ(ctrl()->getWndHandleMedia(), static_cast<HANDLE>(-2));
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_LoadPQSettings").size(), 1u) << "same size: no reload";
    sim::tvin().edit([](sim::TvinState& s) { s.pathActive = false; });
    EXPECT_EQ(ctrl()->getWndHandleMedia(), static_cast<HANDLE>(-1));
}

TEST_F(VideoSignal, StreamInfoReportsTheParsedRate) {
    sim::tvin().edit([](sim::TvinState& s) {
        s.dtvWidth = 3840;
        s.dtvHeight = 2160;
    });
    struct Case {
        const char* text;  // null: unreadable
        U32 fps;
    } cases[] = {{"VF.fps=29.97fps\n", 30},
                 {"VF.fps=50.00fps", 50},
                 {"VF.fps=23.976fps", 24},
                 {"fps unknown", 0},
                 {nullptr, 0}};
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.text) caseRoot.write(kFrameRate, c.text);
        VYR_MW_AVPLAY_STREAM_INFO_S info{};
        info.aspectWidth = 16;
        info.fpsDecimal = 7;
        EXPECT_EQ(ctrl()->getStreamInfo(&info), 0);
        EXPECT_EQ(info.fpsInteger, c.fps) << (c.text ? c.text : "unreadable");
        EXPECT_EQ(info.fpsDecimal, 0u);
        EXPECT_EQ(info.width, 3840u);
        EXPECT_EQ(info.height, 2160u);
        EXPECT_EQ(info.aspectWidth, 16u);
    }
    sim::queueResult("AML_HAL_Tvin_GetDtvInfo", -1);
    VYR_MW_AVPLAY_STREAM_INFO_S info{};
    info.width = 5;
    EXPECT_EQ(ctrl()->getStreamInfo(&info), 0);
    EXPECT_EQ(info.width, 0u);
}

TEST_F(VideoSignal, CableConnectionWithoutOpeningTheSource) {
    sim::tvin().edit([](sim::TvinState& s) { s.connected[TVIN_PORT_HDMI0] = 1; });
    VYR_BOOL connected = VYR_FALSE;
    EXPECT_EQ(ctrl()->getOfflineSigStatus(VYR_MW_SRC_HDMI1, &connected), 0);
    EXPECT_EQ(connected, VYR_TRUE);
    EXPECT_EQ(ctrl()->getOfflineSigStatus(VYR_MW_SRC_HDMI2, &connected), 0);
    EXPECT_EQ(connected, VYR_FALSE);
    EXPECT_EQ(ctrl()->getOfflineSigStatus(static_cast<VYR_MW_SRC_E>(20), &connected), -1);
}

TEST(VideoDtvClass, OnlyManufacturerTwelveUsesTheHeight) {
    VYR_MW_TIMING_INFO_S timing{};
    timing.height = 720;
    ASSERT_EQ(ctrl()->setTimingInfo(VYR_MW_SRC_DIG1, &timing), 0);
    for (uint8_t maker : {0, 12, 255}) {
        flasheeptest::FlashImage image{0x00};
        image.writeCopy(1, true, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, maker}}));
        image.writeCopy(1, false, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, maker}}));
        ASSERT_EQ(VyrFlashEepOpen(), 0);  // the middleware opens the store
        int expected = maker == 12 ? TVIN_SIG_FMT_HDMI_1280X720P_60HZ : TVIN_SIG_FMT_HDMI_1920X1080P_60HZ;
        EXPECT_EQ(VyrHalVideoCtrl::instance()->getDtvResolutionToFmt(), expected) << int(maker);
        VyrFlashEepClose();
    }
}
