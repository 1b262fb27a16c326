// Video3D and SourceManager proxies and their flat functions against the
// test server.
#include <gtest/gtest.h>

#include "SourceManager.h"
#include "Video3D.h"
#include "linux_vyrtv_sourcemanager.h"
#include "linux_vyrtv_video.h"
#include "tvbase_cases.h"
#include "vyrtest/capture.h"

using android::SourceManager;
using android::Video3D;
using tvcase::W;
using vyrtest::TvBaseServer;

// The three calls the browser backend makes to hide, show and place video.
TEST(TvBaseVideoSource, WindowMuteAndPlacement) {
    TvBaseServer server;
    const int set = CMD_VIDEO_COMMON_SET_ITEM_VALUE;
    const VYR_TV_COLOR_S black = {0, 0, 0};
    const VYR_TV_COLOR_S colour = {0x10, 0x20, 0x30};
    // Bits past a byte are cut from green and blue.
    const VYR_TV_COLOR_S wide = {0x01, 0x1FF, 0x1FF};
    tvcase::run(
        server,
        {
            {"black", set, "0", [&] { return linux_tv_Video_muteWindow(true, &black, false); }, 0,
             W{set, CMDID_VIDEO_SET_WINDOW_MUTE, 1, 0, 0, 0}},
            {"colour and freeze", set, "0", [&] { return linux_tv_Video_muteWindow(true, &colour, true); }, 0,
             W{set, CMDID_VIDEO_SET_WINDOW_MUTE, 1, 0x302010, 1, 0}},
            {"wide colour", set, "0", [&] { return linux_tv_Video_muteWindow(true, &wide, false); }, 0,
             W{set, CMDID_VIDEO_SET_WINDOW_MUTE, 1, 0xFFFF01, 0, 0}},
            {"null colour sends 0", set, "2", [] { return linux_tv_Video_muteWindow(false, nullptr, false); },
             2, W{set, CMDID_VIDEO_SET_WINDOW_MUTE, 0, 0, 0, 0}},
            {"window rect", CMD_SOURCE_SETWINDOWRECT, "0",
             [] {
                 return linux_tv_SourceManager_setWindowRect({0, 0, 1920, 1080}, 0, 0);
             },
             0, W{CMD_SOURCE_SETWINDOWRECT, 0, 0, 1920, 1080, 0, 0}},
        });
}

TEST(TvBaseVideoSource, WindowAttributesAndItems) {
    TvBaseServer server;
    VYR_TV_WINDOW_ATTR_S attr = {VYR_TV_WINDOW_SUB, {1, 2, 3, 4},   {5, 6, 7, 8},
                                 {9, 10, 11, 12},   {true, 13, 14}, true};
    const W attrWords{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 13, 14, 1};
    VYR_TV_WINDOW_ATTR_S got = {};
    int size = 77;
    EModulationType mods[MODULATION_MAX + 1];
    bool flag = true;
    VYR_TV_SIGNAL_E sig = VYR_TV_SIGNAL_E(0);
    const int get = CMD_VIDEO_COMMON_GET_ITEM_VALUE;
    tvcase::run(
        server,
        {
            {"setWindowAttr for ATV", CMD_VIDEO_SET_WINDOWATTR, "0",
             [&] { return linux_tv_Video_setWindowAttr(VYR_TV_SRC_ATV, &attr); }, 0,
             tvcase::cat(W{CMD_VIDEO_SET_WINDOWATTR}, attrWords)},
            {"setWindowAttr for HDMI1: the same words", CMD_VIDEO_SET_WINDOWATTR, "0",
             [&] { return linux_tv_Video_setWindowAttr(VYR_TV_SRC_HDMI1, &attr); }, 0,
             tvcase::cat(W{CMD_VIDEO_SET_WINDOWATTR}, attrWords)},
            {"getWindowAttr", CMD_VIDEO_GET_WINDOWATTR, "0 1 1 2 3 4 5 6 7 8 9 10 11 12 1 13 14 1",
             [&] {
                 int rc = linux_tv_Video_getWindowAttr(VYR_TV_SRC_HDMI2, &got);
                 EXPECT_EQ(got.window, VYR_TV_WINDOW_SUB);
                 EXPECT_EQ(got.videoRect.height, 12u);
                 EXPECT_TRUE(got.nonLinearInfo.enable);
                 EXPECT_EQ(got.nonLinearInfo.displayWidth, 14u);
                 EXPECT_TRUE(got.isVirtual);
                 return rc;
             },
             0, W{CMD_VIDEO_GET_WINDOWATTR}},
            {"refused getWindowAttr is -1, record untouched", CMD_VIDEO_GET_WINDOWATTR, "1 0 0 0",
             [&] {
                 int rc = linux_tv_Video_getWindowAttr(VYR_TV_SRC_HDMI2, &got);
                 EXPECT_EQ(got.videoRect.height, 12u);
                 return rc;
             },
             -1, W{CMD_VIDEO_GET_WINDOWATTR}},
            {"refused bool reads false", CMD_VIDEO_GET3DSTATUS, "1 1",
             [] { return int(linux_tv_Video_is3dEnable()); }, 0, W{CMD_VIDEO_GET3DSTATUS}},
            {"signal status", get, "0 3",
             [&] {
                 int rc = linux_tv_Video_getSignalStatusSync(VYR_TV_SRC_HDMI3, &sig);
                 EXPECT_EQ(sig, 3);
                 return rc;
             },
             0, W{get, CMDID_VIDEO_GET_SIGNAL_STATUS_SYNC, VYR_TV_SRC_HDMI3, 0}},
            {"lock flag", get, "0 0",
             [&] {
                 int rc = linux_tv_Video_isSignalLock(&flag);
                 EXPECT_FALSE(flag);
                 return rc;
             },
             0, W{get, CMDID_VIDEO_GET_ISLOCK, 0, 0}},
            {"support list count 0 is stored", get, "0 0",
             [&] {
                 int rc = linux_tv_Video_getTvSupportList(mods, &size);
                 EXPECT_EQ(size, 0);
                 return rc;
             },
             0, W{get, CMDID_VIDEO_GET_TV_SUPPORTLIST, 0, 0}},
            {"support list bounded by the enumeration", get,
             "0 40 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25",
             [&] {
                 mods[MODULATION_MAX] = MODULATION_MAX;
                 int rc = linux_tv_Video_getTvSupportList(mods, &size);
                 EXPECT_EQ(size, MODULATION_MAX);
                 EXPECT_EQ(mods[1], 2);
                 EXPECT_EQ(mods[MODULATION_MAX], MODULATION_MAX);
                 return rc;
             },
             0, W{get, CMDID_VIDEO_GET_TV_SUPPORTLIST, 0, 0}},
            {"null 625 flag", get, "0", [] { return linux_tv_Video_get625Mode(nullptr); }, -1, W{}},
            {"null lock flag", get, "0", [] { return linux_tv_Video_isSignalLock(nullptr); }, -1, W{}},
            {"null signal", get, "0",
             [] { return linux_tv_Video_getSignalStatusSync(VYR_TV_SRC_ATV, nullptr); }, -1, W{}},
            {"null support list", get, "0", [&] { return linux_tv_Video_getTvSupportList(nullptr, &size); },
             -1, W{}},
            {"null item buffer", get, "0",
             [] { return linux_tv_Video_getVideoItemValue(CMDID_VIDEO_GET_ISLOCK, 0, 0, nullptr); }, -1, W{}},
            {"null mute status", get, "0",
             [&] {
                 vyrtest::CaptureFd out(1);
                 int rc = linux_tv_Video_getMuteWindowStatus(&flag, nullptr);
                 EXPECT_EQ(out.finish(), "[linux_tv_Video_getMuteWindowStatus, 162] parmer invalid\n");
                 return rc;
             },
             -1, W{}},
        });
}

TEST(TvBaseVideoSource, SourcesHideTheSecondDigitalSource) {
    TvBaseServer server;
    VYR_TV_SRC_E list[VYR_TV_SRC_BUTT + 1];
    int size = 77;
    VyrRect rect = {1, 2, 3, 4};
    TimingScreen timing = {};
    tvcase::run(
        server,
        {
            {"source list skips 2", CMD_SOURCE_GETSOURCELIST, "0 0 1 2 9",
             [&] {
                 int rc = linux_tv_SourceManager_getSourceList(list, &size);
                 EXPECT_EQ(size, 3);
                 EXPECT_EQ((std::vector<int>{list[0], list[1], list[2]}), (std::vector<int>{0, 1, 9}));
                 return rc;
             },
             0, W{CMD_SOURCE_GETSOURCELIST}},
            {"available list keeps 2", CMD_SOURCE_GETAVAILSOURCELIST, "0 0 1 2 9",
             [&] {
                 int rc = linux_tv_SourceManager_getAvailSourceList(list, &size);
                 EXPECT_EQ(size, 4);
                 EXPECT_EQ(list[2], VYR_TV_SRC_DIG2);
                 return rc;
             },
             0, W{CMD_SOURCE_GETAVAILSOURCELIST}},
            {"empty list stores 0", CMD_SOURCE_GETSOURCELIST, "0",
             [&] {
                 int rc = linux_tv_SourceManager_getSourceList(list, &size);
                 EXPECT_EQ(size, 0);
                 return rc;
             },
             -1, W{CMD_SOURCE_GETSOURCELIST}},
            {"list bounded by the enumeration", CMD_SOURCE_GETAVAILSOURCELIST,
             "0 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 0 1 3",
             [&] {
                 list[VYR_TV_SRC_BUTT] = VYR_TV_SRC_BUTT;
                 int rc = linux_tv_SourceManager_getAvailSourceList(list, &size);
                 EXPECT_EQ(size, VYR_TV_SRC_BUTT);
                 EXPECT_EQ(list[VYR_TV_SRC_BUTT], VYR_TV_SRC_BUTT);
                 return rc;
             },
             0, W{CMD_SOURCE_GETAVAILSOURCELIST}},
            {"null list", CMD_SOURCE_GETSOURCELIST, "0",
             [&] { return linux_tv_SourceManager_getSourceList(list, nullptr); }, -1, W{}},
            {"current source 2 reads 1", CMD_SOURCE_GETCURSOURCEID, "0 2",
             [] { return int(linux_tv_SourceManager_getCurSourceId(1)); }, 1,
             W{CMD_SOURCE_GETCURSOURCEID, 1}},
            {"boot source 2 reads 1", CMD_SOURCE_GETBOOTSOURCE, "0 2",
             [] { return int(linux_tv_SourceManager_getBootSource()); }, 1, W{CMD_SOURCE_GETBOOTSOURCE}},
            {"selected source 9 stays", CMD_SOURCE_GETSELECTSOURCEID, "0 9",
             [] { return int(linux_tv_SourceManager_getSelectSourceId()); }, 9,
             W{CMD_SOURCE_GETSELECTSOURCEID}},
            {"last main source keeps 2", CMD_SOURCE_GETLASTMAINSOURCE, "0 2",
             [] { return int(linux_tv_SourceManager_getLastMainSource()); }, 2,
             W{CMD_SOURCE_GETLASTMAINSOURCE}},
            {"select", CMD_SOURCE_SELECTSOURCE, "0",
             [] { return linux_tv_SourceManager_selectSource(VYR_TV_SRC_HDMI1, 0); }, 0,
             W{CMD_SOURCE_SELECTSOURCE, 9, 0}},
            // A failed selection is reported, not turned into success.
            {"refused select", CMD_SOURCE_SELECTSOURCE, "3",
             [] { return linux_tv_SourceManager_selectSource(VYR_TV_SRC_HDMI1, 0); }, 3,
             W{CMD_SOURCE_SELECTSOURCE, 9, 0}},
            {"deselect destroys for a non-zero window", CMD_SOURCE_DESELECTSOURCE, "0",
             [] { return linux_tv_SourceManager_deselectSource(VYR_TV_SRC_ATV, 5); }, 0,
             W{CMD_SOURCE_DESELECTSOURCE, 0, 1}},
            {"window rect read", CMD_SOURCE_GETWINDOWRECT, "0 10 20 30 40",
             [&] {
                 int rc = linux_tv_SourceManager_getWindowRect(&rect, 1);
                 EXPECT_EQ(rect.width, 30u);
                 return rc;
             },
             0, W{CMD_SOURCE_GETWINDOWRECT, 1}},
            {"refused window rect is -1, rect untouched", CMD_SOURCE_GETWINDOWRECT, "1 0 0 0 0",
             [&] {
                 int rc = linux_tv_SourceManager_getWindowRect(&rect, 1);
                 EXPECT_EQ(rect.width, 30u);
                 return rc;
             },
             -1, W{CMD_SOURCE_GETWINDOWRECT, 1}},
            {"null rect", CMD_SOURCE_GETWINDOWRECT, "0",
             [] { return linux_tv_SourceManager_getWindowRect(nullptr, 0); }, -1, W{}},
            {"timing", CMD_SOURCE_GETTIMMINGINFO, "0 1920 1080 60 1 2 3 4 0 1",
             [&] {
                 int rc = linux_tv_SourceManager_getTimingInfo(&timing);
                 EXPECT_EQ(timing.height, 1080u);
                 EXPECT_TRUE(timing.interlace);
                 EXPECT_FALSE(timing.MHL);
                 EXPECT_TRUE(timing.graphicMode);
                 return rc;
             },
             0, W{CMD_SOURCE_GETTIMMINGINFO}},
            {"timing without width", CMD_SOURCE_GETTIMMINGINFO, "0 0 1080",
             [&] {
                 int rc = linux_tv_SourceManager_getTimingInfo(&timing);
                 EXPECT_EQ(timing.width, 1920u);
                 return rc;
             },
             -1, W{CMD_SOURCE_GETTIMMINGINFO}},
            {"refused bool reads false", CMD_SOURCE_GETDVIMODE, "1 1",
             [] { return int(linux_tv_SourceManager_isDVIMode()); }, 0, W{CMD_SOURCE_GETDVIMODE}},
        });
}
