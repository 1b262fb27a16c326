// The video controller object: the factory hands it out, the default class
// answers where it does not, the source-switch answers, the fixed answers,
// the source checks and the source maps.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "VyrCommonHal.h"
#include "VyrCommonVideoCtrlBase.h"
#include "VyrHalVideoCtrl.h"
#include "VyrInternalHal.h"
#include "aml_common.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace sim = vyrsoc::sim;

namespace {

// The controller as callers reach it (its base is not public).
VyrCommonVideoCtrlInterface* ctrl() {
    return VyrInternalHal::getCommonVideoCtrlInterface();
}

VYR_MW_WINDOW_ATTR_S window(VYR_MW_WINDOW_E which) {
    VYR_MW_WINDOW_ATTR_S attr{};
    attr.window = which;
    return attr;
}

struct DebugClient {
    DebugClient() { vyrhal::testhook::debugClientConnected(3); }
    ~DebugClient() { vyrhal::testhook::debugClientDisconnected(); }
};

class VideoCtrl : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    vyrtest::TempRoot root;
};

}  // namespace

TEST_F(VideoCtrl, FirstInstanceCallsFromManyThreadsGetOneObject) {
    vyrtest::Gate go;
    std::vector<VyrHalVideoCtrl*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            go.wait();
            seen[t] = VyrHalVideoCtrl::instance();
        });
    }
    go.open();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (VyrHalVideoCtrl* object : seen) {
        EXPECT_NE(object, nullptr);
        EXPECT_EQ(object, seen[0]);
    }
}

TEST_F(VideoCtrl, FactoryHandsOutTheSocObjectAndTheDefaultInDebugMode) {
    auto* soc = (VyrCommonVideoCtrlInterface*)VyrHalVideoCtrl::instance();
    EXPECT_EQ(VyrCommonHal::getCommonVideoCtrlInterface(), soc);
    EXPECT_EQ(VyrInternalHal::getCommonVideoCtrlInterface(), soc);
    VYR_BOOL signal = VYR_FALSE;
    {
        DebugClient client;
        VyrCommonVideoCtrlInterface* debug = VyrCommonHal::getCommonVideoCtrlInterface();
        ASSERT_NE(debug, soc);
        EXPECT_NE(dynamic_cast<VyrCommonVideoCtrlBase*>(debug), nullptr);
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(debug->getHDMI5VSignalStatus(VYR_MW_SRC_HDMI1, &signal), -2);
        EXPECT_NE(out.finish().find("[I:ATVMW@Common_Videoctrl]function: getHDMI5VSignalStatus ,line "),
                  std::string::npos);
        EXPECT_EQ(signal, VYR_TRUE);
        EXPECT_EQ(debug->getHDMI5VSignalStatus(VYR_MW_SRC_HDMI1, nullptr), -1);
    }
    EXPECT_EQ(VyrCommonHal::getCommonVideoCtrlInterface(), soc) << "the SoC object returns after debug mode";
    signal = static_cast<VYR_BOOL>(5);
    vyrtest::CaptureOutput quiet;
    EXPECT_EQ(soc->getHDMI5VSignalStatus(VYR_MW_SRC_HDMI1, &signal), 0);
    EXPECT_EQ(signal, static_cast<VYR_BOOL>(5)) << "the SoC answer writes nothing";
    EXPECT_TRUE(quiet.out().empty());
}

TEST_F(VideoCtrl, DefaultClassAnswers) {
    VyrCommonVideoCtrlBase base;
    vyrtest::CaptureFd out(1);
    U32 count = 9;
    EXPECT_EQ(base.getStartCount(&count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(out.finish().empty()) << "getStartCount of the default class prints nothing";
    VYR_BOOL flag = VYR_TRUE;
    EXPECT_EQ(base.getDtvAVSyncState(&flag), 0);
    EXPECT_EQ(flag, VYR_FALSE);
    EXPECT_EQ(base.isDtvUnMuteWinNeedAVSyncState(nullptr), -1);
    EXPECT_EQ(base.getWndHandle(VYR_MW_SRC_ATV), static_cast<HANDLE>(-1));
    EXPECT_EQ(base.getWndHandleMedia(), static_cast<HANDLE>(-1));
    EXPECT_EQ(base.isNeedHdmiWaitVideoDelayStable(), VYR_FALSE);
    EXPECT_EQ(base.registerCallbackFunc(nullptr), -1);
    VYR_MW_CALLBACK_FUNC_S callbacks{};
    EXPECT_EQ(base.registerCallbackFunc(&callbacks), 0);
    EXPECT_EQ(base.getFlipMirror(nullptr), -2) << "no null check on this one";
    vyrtest::CaptureFd out2(1);
    EXPECT_EQ(base.setEdidType(static_cast<VYR_MW_EDID_TYPE_E>(2), VYR_MW_SRC_HDMI3), -2);
    EXPECT_EQ(base.setFreeSync(VYR_TRUE), -2);
    std::string text = out2.finish();
    EXPECT_NE(text.find("function: setEdidType ,line "), std::string::npos);
    EXPECT_NE(text.find(",edidType=2 source=11\n\n"), std::string::npos);
    EXPECT_NE(text.find("[I:ATVMW@Common_Videoctrl]Call:setFreeSync line "), std::string::npos);
    EXPECT_NE(text.find(" onOff = 1\n"), std::string::npos);
}

TEST_F(VideoCtrl, SourceSwitchAnswers) {
    struct Release {
        VYR_MW_SRC_E from, to;
        S32 expected;
    } releases[] = {{VYR_MW_SRC_HDMI1, VYR_MW_SRC_DIG2, 1},
                    {VYR_MW_SRC_DIG1, VYR_MW_SRC_ATV, 1},
                    {VYR_MW_SRC_HDMI1, VYR_MW_SRC_CVBS1, 77},
                    {VYR_MW_SRC_AUTO, VYR_MW_SRC_MEDIA, 77}};
    for (const Release& r : releases) {
        S32 value = 77;
        EXPECT_EQ(ctrl()->isNeedRelease(r.from, r.to, &value), 0);
        EXPECT_EQ(value, r.expected) << r.from << "->" << r.to;
    }
    struct Command {
        VYR_MW_SELECTSRC_E command;
        S32 media, select;
    } commands[] = {{VYR_MW_SELECTSRC_BEFORERELEASE, 1, 77}, {VYR_MW_SELECTSRC_RELEASE, 0, 77},
                    {VYR_MW_SELECTSRC_AFTERRELEASE, 1, 77},  {VYR_MW_SELECTSRC_BEFORERUN, 0, 0},
                    {VYR_MW_SELECTSRC_AFTERRUN, 0, 0},       {VYR_MW_SELECTSRC_BUTT, 77, 77}};
    for (const Command& c : commands) {
        S32 media = 77;
        S32 select = 77;
        EXPECT_EQ(ctrl()->isNeedSwitchMedia(VYR_MW_SRC_ATV, VYR_MW_SRC_MEDIA, c.command, &media), 0);
        EXPECT_EQ(ctrl()->isNeedSelectSoucre(VYR_MW_SRC_ATV, c.command, &select), 0);
        EXPECT_EQ(media, c.media) << c.command;
        EXPECT_EQ(select, c.select) << c.command;
    }
    EXPECT_EQ(ctrl()->isNeedRelease(VYR_MW_SRC_DIG1, VYR_MW_SRC_ATV, nullptr), -1);
}

TEST_F(VideoCtrl, FixedAnswersLeaveOutParametersAlone) {
    U8 ksv[5] = {1, 2, 3, 4, 5};
    U16 length = 5;
    vyrtest::CaptureFd err(2);
    EXPECT_EQ(ctrl()->getHdcpKeyKSV(static_cast<HDCP_KEY_TYPE>(0), ksv, &length), 0);
    EXPECT_NE(err.finish().find("E/ATVMW@videoctl: not support getHdcpKeyKSV function"), std::string::npos);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(ksv[0], 1);
    EXPECT_EQ(ksv[4], 5);

    VYR_MW_NONSTD_INFO_S info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(ctrl()->getNonStandInfo(VYR_MW_SRC_ATV, &info), 0);
    VYR_MW_NONSTD_INFO_S untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);
    U32 ms = 99;
    EXPECT_EQ(ctrl()->getVideoDelayMedia(&ms), 0);
    EXPECT_EQ(ms, 99u);

    // The fixed answers that do write.
    EXPECT_EQ(ctrl()->getVideoDelay(VYR_MW_SRC_ATV, &ms), 0);
    EXPECT_EQ(ms, 0u);
    VYR_MW_ADJSTAT_E status = VYR_MW_ADJSTAT_BEGIN;
    EXPECT_EQ(ctrl()->getCalibStatus(&status), 0);
    EXPECT_EQ(status, VYR_MW_ADJSTAT_FAIL);
    EXPECT_EQ(ctrl()->getAdjStatus(nullptr), -1);
    EXPECT_EQ(ctrl()->getVideoDelay(VYR_MW_SRC_ATV, nullptr), -1);

    // Operations this class leaves to the default class.
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(ctrl()->setWBScale(static_cast<VYR_MW_WB_SCALE>(0)), -2);
    EXPECT_NE(out.finish().find("Call:setWBScale line "), std::string::npos);
}

TEST_F(VideoCtrl, InvalidSourcesAndNullPointers) {
    VYR_MW_WINDOW_ATTR_S attr = window(VYR_MW_WINDOW_MAIN);
    VYR_MW_SIGNAL_E status = VYR_MW_SIGNAL_BUTT;
    VYR_MW_SRC_E shown = VyrHalVideoCtrl::getVideoInputSource();
    for (int bad : {-1, 15, static_cast<int>(VYR_MW_SRC_AUTO)}) {
        auto source = static_cast<VYR_MW_SRC_E>(bad);
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(ctrl()->create(source, &attr), -1);
        EXPECT_EQ(ctrl()->getSignalStatusSync(source, &status), -1);
        std::string text = out.finish();
        EXPECT_NE(text.find("\033[31m File:"), std::string::npos);
        EXPECT_NE(text.find("invalid source"), std::string::npos);
        EXPECT_EQ(status, VYR_MW_SIGNAL_BUTT);
    }
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), shown) << "no route changed";
    EXPECT_TRUE(sim::calls().empty()) << "no SoC call for a refused source";

    vyrtest::CaptureFd out(1);
    EXPECT_EQ(ctrl()->create(VYR_MW_SRC_HDMI1, nullptr), -1);
    EXPECT_NE(out.finish().find("null ptr!"), std::string::npos);
    EXPECT_EQ(ctrl()->getSignalStatusSync(VYR_MW_SRC_HDMI1, nullptr), -1);
    EXPECT_EQ(ctrl()->getTimmingInfo(VYR_MW_SRC_HDMI1, nullptr), -1);
    EXPECT_EQ(ctrl()->getColorSys(nullptr), -1);
    EXPECT_EQ(ctrl()->isSignalLock(nullptr), -1);
    EXPECT_EQ(ctrl()->getStreamInfo(nullptr), -1);
    EXPECT_EQ(ctrl()->getStartCount(nullptr), -1);
    VYR_MW_HD_RESOLUTION_E* noIndex = nullptr;
    EXPECT_EQ(ctrl()->getTimmingResolution(VYR_MW_SRC_HDMI1, noIndex), -1);
    // These few answer 0 for a null pointer and do nothing.
    EXPECT_EQ(ctrl()->get625Mode(nullptr), 0);
    EXPECT_EQ(ctrl()->setColorSysFilter(nullptr), 0);
    EXPECT_EQ(VyrHalVideoCtrl::instance()->getColorSysFilter(nullptr), 0);
}

TEST_F(VideoCtrl, CreateRecordsTheRouteAndReleasesDigitalSources) {
    root.write("/sys/module/amvdec_ports/parameters/bypass_vpp", "1");
    VYR_MW_WINDOW_ATTR_S attr = window(VYR_MW_WINDOW_MAIN);
    attr.outputRect.width = 1280;
    EXPECT_EQ(ctrl()->create(VYR_MW_SRC_HDMI2, &attr), 0);
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), VYR_MW_SRC_HDMI2);
    EXPECT_EQ(root.read("/sys/module/amvdec_ports/parameters/bypass_vpp"), "0");
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_ClosePort"), 0u);
    EXPECT_EQ(ctrl()->getWndHandle(VYR_MW_SRC_HDMI2), static_cast<HANDLE>(-1)) << "no handle is ever stored";
    EXPECT_EQ(ctrl()->getWndHandle(VYR_MW_SRC_ATV), static_cast<HANDLE>(-1));

    VYR_MW_WINDOW_ATTR_S sub = window(VYR_MW_WINDOW_SUB);
    EXPECT_EQ(ctrl()->create(VYR_MW_SRC_DIG1, &sub), 0);
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), VYR_MW_SRC_HDMI2) << "the sub route took it";
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_ClosePort"), 1u) << "digital TV releases the input port";
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_StopDecoder"), 0u) << "no decoder was started";
    VYR_BOOL created = VYR_FALSE;
    EXPECT_EQ(VyrHalVideoCtrl::instance()->getCreateVOStatus(&created), 0);
    EXPECT_EQ(created, VYR_TRUE);

    VYR_MW_WINDOW_ATTR_S other = window(VYR_MW_WINDOW_AUTO);
    EXPECT_EQ(ctrl()->create(VYR_MW_SRC_ATV, &other), 0);
    EXPECT_EQ(VyrHalVideoCtrl::getVideoInputSource(), VYR_MW_SRC_HDMI2)
        << "any other window changes no route";
}

TEST_F(VideoCtrl, SourceMaps) {
    struct Case {
        int source;
        tv_source_input_t input;
        tv_source_input_type_t type;
    } cases[] = {
        {VYR_MW_SRC_ATV, SOURCE_TV, SOURCE_TYPE_TV},
        {VYR_MW_SRC_DIG2, SOURCE_DTV, SOURCE_TYPE_DTV},
        {VYR_MW_SRC_CVBS3, SOURCE_AV2, SOURCE_TYPE_AV},
        {VYR_MW_SRC_VGA, SOURCE_HDMI2, SOURCE_TYPE_VGA},
        {VYR_MW_SRC_YPBPR2, SOURCE_HDMI2, SOURCE_TYPE_COMPONENT},
        {VYR_MW_SRC_HDMI1, SOURCE_HDMI1, SOURCE_TYPE_HDMI},
        {VYR_MW_SRC_HDMI4, SOURCE_HDMI3, SOURCE_TYPE_HDMI},
        {VYR_MW_SRC_MEDIA, SOURCE_MPEG, SOURCE_TYPE_MPEG},
        {VYR_MW_SRC_MEDIA2, SOURCE_MPEG, SOURCE_TYPE_MPEG},
        {VYR_MW_SRC_AUTO, SOURCE_HDMI2, SOURCE_TYPE_MPEG},
        {-1, SOURCE_HDMI2, SOURCE_TYPE_MPEG},
        {15, SOURCE_HDMI2, SOURCE_TYPE_MPEG},
    };
    for (const Case& c : cases) {
        auto source = static_cast<VYR_MW_SRC_E>(c.source);
        EXPECT_EQ(transToAmlSourceInput(source), c.input) << c.source;
        EXPECT_EQ(transToAmlSrcInputType(source), c.type) << c.source;
    }
    EXPECT_EQ(static_cast<int>(SOURCE_HDMI3), 7);
    EXPECT_EQ(static_cast<int>(SOURCE_TYPE_MPEG), 5);
    EXPECT_TRUE(is_digital_source(VYR_MW_SRC_AUTO));
    EXPECT_FALSE(is_digital_source(VYR_MW_SRC_BUTT));
    EXPECT_EQ(GetCurSource(), VYR_MW_SRC_MEDIA) << "media at load";
    EXPECT_EQ(SaveCurSource(VYR_MW_SRC_HDMI3), 0);
    EXPECT_EQ(VyrHalVideoCtrl::GetCurrentSource(), VYR_MW_SRC_HDMI3);
}
