// Window and display geometry of the video controller: aspect rectangles on
// the panel, zoom crops, the aspect's screen mode and crop on the video
// layer, window attributes, the 4K output, mute, freeze and colour, flip and
// colour range.
#include "VyrHalVideoCtrl.h"
#include "video_fixture.h"
#include "vyrsoc/panel.h"
#include "vyrsoc/sysfs.h"
#include "vyrsoc/tvin.h"
#include "vyrsoc/video_layer.h"
#include "vyrtest/capture.h"

using namespace videotest;

namespace {

const char kResolution[] = "/sys/class/video/device_resolution";
const char kGammaPattern[] = "/sys/class/amvecm/gamma_pattern";
const char kRgbScreen[] = "/sys/class/video/rgb_screen";

VyrHalVideoCtrl* hal() {
    return VyrHalVideoCtrl::instance();
}

std::string rectText(const VYR_MW_RECT_S& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

std::string cropText(const VYR_MW_CROP_RECT_S& c) {
    return std::to_string(c.leftOffset) + "," + std::to_string(c.topOffset) + "," +
           std::to_string(c.rightOffset) + "," + std::to_string(c.bottomOffset);
}

std::string lastArgs(const char* function) {
    std::vector<sim::Call> calls = sim::callsTo(function);
    return calls.empty() ? std::string("(none)") : calls.back().args;
}

// Overscan callbacks the board code would register: enabled, a fixed visible rectangle.
VYR_MW_RECT_S g_visible = {0, 0, 10000, 10000};
std::vector<std::string> g_asked;

S32 overscanOn(VYR_BOOL* enable) {
    *enable = VYR_TRUE;
    return 0;
}
S32 overscanOff(VYR_BOOL* enable) {
    *enable = VYR_FALSE;
    return 0;
}
S32 hdmiOverscan(VYR_MW_RECT_S* rect, VYR_MW_HD_RESOLUTION_E resolution) {
    g_asked.push_back("hdmi " + std::to_string(resolution));
    *rect = g_visible;
    return 0;
}
S32 atvOverscan(VYR_MW_RECT_S* rect, VYR_MW_TVD_RESOLUTION_E resolution) {
    g_asked.push_back("atv " + std::to_string(resolution));
    *rect = g_visible;
    return 0;
}

class VideoGeometry : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        g_asked.clear();
        g_visible = {0, 0, 10000, 10000};
        root.write(kResolution, "1920x1080\n");
    }
    void show(VYR_MW_SRC_E source) {
        VYR_MW_WINDOW_ATTR_S attr{};
        attr.window = VYR_MW_WINDOW_MAIN;
        ASSERT_EQ(ctrl()->create(source, &attr), 0);
        VyrHalVideoCtrl::SaveCurrentSource(source);
    }
};

}  // namespace

TEST_F(VideoGeometry, PictureRectangleOnThePanel) {
    struct Case {
        const char* resolution;  // null: unreadable
        int panelAspect;         // the video layer's code
        VYR_MW_ASPECT_E aspect;
        U32 width, height;
        S32 result;
        const char* rect;
    } cases[] = {
        {"1920x1080", 1, VYR_MW_ASPECT_4_3, 0, 0, 0, "240,0,1440,1080"},
        {"1920x1080", 1, VYR_MW_ASPECT_AUTO, 720, 576, 0, "284,0,1349,1080"},
        {"1920x1080", 1, VYR_MW_ASPECT_AUTO, 1920, 800, 0, "0,139,1920,799"},
        {"1920x1080", 1, VYR_MW_ASPECT_AUTO, 0, 1080, 0, "0,0,1920,1080"},
        {"1920x1080", 1, VYR_MW_ASPECT_16_9, 0, 0, 0, "0,0,1920,1080"},
        {"1920x1080", 1, VYR_MW_ASPECT_POINT_TO_POINT, 720, 576, 0, "0,0,1920,1080"},
        {"1920x1080", 1, VYR_MW_ASPECT_ZOOM2, 720, 576, 0, "0,0,1920,1080"},
        {"1920x1080", 0, VYR_MW_ASPECT_16_9, 0, 0, 0, "0,135,1920,810"},
        {"1920x1080", 3, VYR_MW_ASPECT_4_3, 0, 0, 0, "411,0,1097,1080"},
        {"1366X768 ", 4, VYR_MW_ASPECT_4_3, 0, 0, 0, "113,0,1138,768"},
        {"3840x2160", 7, VYR_MW_ASPECT_4_3, 0, 0, 0, "480,0,2880,2160"},  // unknown aspect code: 16:9
        {"800x600", 1, VYR_MW_ASPECT_FULL, 0, 0, 0, "0,0,1920,1080"},     // unknown size: 1920x1080
        {nullptr, 1, VYR_MW_ASPECT_FULL, 0, 0, -1, "0,0,1920,1080"},
    };
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.resolution != nullptr) caseRoot.write(kResolution, c.resolution);
        sim::videoLayer().edit([&](sim::VideoLayerState& s) { s.panelAspect = c.panelAspect; });
        VYR_MW_RECT_S rect{};
        EXPECT_EQ(ctrl()->getVideoRect(c.aspect, c.width, c.height, &rect), c.result)
            << c.aspect << " " << (c.resolution ? c.resolution : "unreadable");
        EXPECT_EQ(rectText(rect), c.rect) << c.aspect << " " << (c.resolution ? c.resolution : "unreadable");
    }
}

TEST_F(VideoGeometry, RefusedAspectsLeaveTheRectangleAlone) {
    VYR_MW_RECT_S rect = {1, 2, 3, 4};
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(ctrl()->getVideoRect(VYR_MW_ASPECT_BUTT, 0, 0, &rect), -1);
    EXPECT_EQ(ctrl()->getVideoRect(static_cast<VYR_MW_ASPECT_E>(-1), 0, 0, &rect), -1);
    std::string text = out.finish();
    EXPECT_NE(text.find("(VYR_MW_ASPECT_BUTT <= aspect) || (VYR_MW_ASPECT_16_9 > aspect) assert fail!"),
              std::string::npos)
        << text;
    EXPECT_EQ(rectText(rect), "1,2,3,4");
    EXPECT_EQ(ctrl()->getVideoRect(VYR_MW_ASPECT_4_3, 0, 0, nullptr), -1);
}

TEST_F(VideoGeometry, CropOfTheZoomModes) {
    struct Case {
        VYR_MW_ASPECT_E aspect;
        VYR_MW_RECT_S rect;
        U32 width, height;
        const char* crop;
    } cases[] = {
        {VYR_MW_ASPECT_ZOOM, {0, 0, 10000, 10000}, 1920, 1080, "192,108,192,108"},
        {VYR_MW_ASPECT_SUBTITLE, {0, 0, 10000, 10000}, 720, 576, "0,46,0,2"},  // bottom 1 made even
        {VYR_MW_ASPECT_PERSON, {0, 0, 10000, 10000}, 720, 576, "0,34,0,36"},
        {VYR_MW_ASPECT_CINEMA, {0, 0, 10000, 10000}, 720, 576, "0,46,0,48"},
        {VYR_MW_ASPECT_ZOOM1, {0, 0, 10000, 10000}, 1920, 1080, "240,136,240,136"},
        {VYR_MW_ASPECT_ZOOM2, {0, 0, 10000, 10000}, 1920, 1080, "288,162,288,162"},
        {VYR_MW_ASPECT_FULL, {0, 0, 10000, 10000}, 1920, 1080, "0,0,0,0"},
        {VYR_MW_ASPECT_PANORAMA, {1000, 0, 8000, 10000}, 1920, 1080, "192,0,192,0"},
    };
    for (const Case& c : cases) {
        VYR_MW_CROP_RECT_S crop = {9, 9, 9, 9};
        EXPECT_EQ(hal()->getCropRect(c.aspect, c.rect, c.width, c.height, &crop), 0) << c.aspect;
        EXPECT_EQ(cropText(crop), c.crop) << c.aspect;
    }
    VYR_MW_CROP_RECT_S crop = {9, 9, 9, 9};
    EXPECT_EQ(hal()->getCropRect(VYR_MW_ASPECT_ZOOM, {1, 0, 10000, 10000}, 1920, 1080, &crop), -1);
    EXPECT_EQ(cropText(crop), "0,0,0,0");
    // Ends past 2^32 do not wrap back into range.
    for (VYR_MW_RECT_S wraps :
         {VYR_MW_RECT_S{0xFFFFF000u, 0, 0x2000, 10000}, VYR_MW_RECT_S{0, 1, 100, 0xFFFFFFFFu}}) {
        crop = {9, 9, 9, 9};
        EXPECT_EQ(hal()->getCropRect(VYR_MW_ASPECT_ZOOM, wraps, 1920, 1080, &crop), -1);
        EXPECT_EQ(cropText(crop), "0,0,0,0");
    }
    // A timing no panel has: the offsets are still those of the rectangle.
    crop = {9, 9, 9, 9};
    EXPECT_EQ(hal()->getCropRect(VYR_MW_ASPECT_FULL, {5000, 0, 5000, 10000}, 4000000000u, 1080, &crop), 0);
    EXPECT_EQ(cropText(crop), "2000000000,0,0,0");
    crop = {9, 9, 9, 9};
    EXPECT_EQ(hal()->getCropRect(VYR_MW_ASPECT_BUTT, {0, 0, 10, 10}, 1920, 1080, &crop), -1);
    EXPECT_EQ(cropText(crop), "9,9,9,9");
    EXPECT_EQ(hal()->getCropRect(VYR_MW_ASPECT_ZOOM, {0, 0, 10, 10}, 1920, 1080, nullptr), -1);
}

TEST_F(VideoGeometry, AspectWithoutOverscanAppliesItsModeUncropped) {
    show(VYR_MW_SRC_CVBS1);
    setSignal(TVIN_SIG_FMT_CVBS_PAL_I, TVIN_SIG_STATUS_STABLE, 50);
    struct Case {
        VYR_MW_ASPECT_E aspect;
        int screenMode;
    } cases[] = {
        {VYR_MW_ASPECT_16_9, VIDEO_SCREEN_MODE_16_9},      {VYR_MW_ASPECT_4_3, VIDEO_SCREEN_MODE_4_3},
        {VYR_MW_ASPECT_FULL, VIDEO_SCREEN_MODE_NONLINEAR}, {VYR_MW_ASPECT_AUTO, VIDEO_SCREEN_MODE_NORMAL},
        {VYR_MW_ASPECT_ZOOM, VIDEO_SCREEN_MODE_16_9},      {VYR_MW_ASPECT_SUBTITLE, VIDEO_SCREEN_MODE_16_9}};
    VYR_MW_OVERSCAN_OPS empty{};  // a board that filled in nothing
    for (const Case& c : cases) {
        for (const VYR_MW_OVERSCAN_OPS* ops : {static_cast<const VYR_MW_OVERSCAN_OPS*>(nullptr),
                                               static_cast<const VYR_MW_OVERSCAN_OPS*>(&empty)}) {
            sim::clearCalls();
            EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_CVBS1, c.aspect, ops, VYR_FALSE), 0);
            EXPECT_EQ(
                callsAmong({"AML_HAL_Tvin_SetVideoAxis", "AML_HAL_Tvin_SetVideoScreenMode",
                            "AML_HAL_Tvin_SetVideoCrop"}),
                (std::vector<std::string>{"AML_HAL_Tvin_SetVideoAxis", "AML_HAL_Tvin_SetVideoScreenMode",
                                          "AML_HAL_Tvin_SetVideoCrop"}));
            EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoAxis"), "0, 0, 1919, 1079");
            EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoScreenMode"), std::to_string(c.screenMode)) << c.aspect;
            EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "0, 0, 0, 0") << c.aspect;
        }
    }
    sim::clearCalls();
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_CVBS1, VYR_MW_ASPECT_BUTT, nullptr, VYR_FALSE), -1);
    EXPECT_EQ(sim::callCount("AML_HAL_Tvin_SetVideoAxis"), 0u);
}

TEST_F(VideoGeometry, OverscanRectangleZoomsTheHdmiPicture) {
    show(VYR_MW_SRC_HDMI1);
    setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_STABLE, 60);
    VYR_MW_OVERSCAN_OPS ops{};
    ops.pfnGetOverscanEnbale = overscanOn;
    ops.pfnGetHdmiOverscan = hdmiOverscan;
    ops.pfnGetAtvOverscan = atvOverscan;
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_ZOOM, &ops, VYR_FALSE), 0);
    EXPECT_EQ(g_asked, std::vector<std::string>{"hdmi " + std::to_string(VYR_MW_HD_1080p_60)});
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "108, 192, 108, 192");
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoScreenMode"), std::to_string(VIDEO_SCREEN_MODE_16_9));

    // A DVI signal is shown uncropped.
    sim::tvin().edit([](sim::TvinState& s) { s.signal.is_dvi = 1; });
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_ZOOM, &ops, VYR_FALSE), 0);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "0, 0, 0, 0");

    // A 2160-line input keeps 16:9 for the 4:3 aspect.
    sim::tvin().edit([](sim::TvinState& s) {
        s.signal.is_dvi = 0;
        s.signal.fmt = TVIN_SIG_FMT_HDMI_3840_2160_00HZ;
    });
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_4_3, &ops, VYR_FALSE), 0);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoScreenMode"), std::to_string(VIDEO_SCREEN_MODE_16_9));

    // Overscan switched off: the callbacks are not asked.
    g_asked.clear();
    ops.pfnGetOverscanEnbale = overscanOff;
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_ZOOM, &ops, VYR_FALSE), 0);
    EXPECT_TRUE(g_asked.empty());
    // Enabled, but the source's callback is missing: no rectangle, no crash.
    ops.pfnGetOverscanEnbale = overscanOn;
    ops.pfnGetHdmiOverscan = nullptr;
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_ZOOM, &ops, VYR_FALSE), 0);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "0, 0, 0, 0");
    // A board's rectangle whose end wraps past 2^32 is refused, not cut.
    ops.pfnGetHdmiOverscan = hdmiOverscan;
    g_visible = {0xFFFFFF00u, 0xFFFFFF00u, 0x200, 0x200};
    EXPECT_EQ(ctrl()->setAspect(VYR_MW_SRC_HDMI1, VYR_MW_ASPECT_ZOOM, &ops, VYR_FALSE), 0);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "0, 0, 0, 0");
}

TEST_F(VideoGeometry, WindowAttributesPlaceTheAxisAtTheWindowCorners) {
    setSignal(TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, TVIN_SIG_STATUS_STABLE, 60);
    VYR_MW_WINDOW_ATTR_S attr{};
    attr.window = VYR_MW_WINDOW_MAIN;
    attr.videoRect = {100, 50, 800, 450};
    attr.cropRect = {2, 4, 6, 0x10008};  // left, top, right, bottom; the layer takes 16 bits
    EXPECT_EQ(ctrl()->setWindowAttr(VYR_MW_SRC_HDMI1, &attr), 0);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoAxis"), "100, 50, 899, 499");
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoScreenMode"), std::to_string(VIDEO_SCREEN_MODE_FULL_STRETCH));
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "4, 2, 8, 6");

    // The timing query's failure is the answer; the window is still placed.
    sim::queueResult("VDIN_GetSignalInfo", -1);
    attr.videoRect = {0, 0, 1920, 1080};
    EXPECT_EQ(ctrl()->setWindowAttr(VYR_MW_SRC_HDMI1, &attr), -1);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoAxis"), "0, 0, 1919, 1079");
    EXPECT_EQ(ctrl()->setWindowAttr(VYR_MW_SRC_HDMI1, nullptr), -1);
    // A corner at 2^31 does not overflow the axis.
    attr.videoRect = {0x7FFFFFFFu, 0x7FFFFFFFu, 1, 1};
    EXPECT_EQ(ctrl()->setWindowAttr(VYR_MW_SRC_HDMI1, &attr), 0);
    EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoAxis"), "2147483647, 2147483647, 2147483647, 2147483647");

    // The attributes read back are the route's, from create.
    attr.videoRect = {10, 20, 30, 40};
    ASSERT_EQ(ctrl()->create(VYR_MW_SRC_HDMI2, &attr), 0);
    VYR_MW_WINDOW_ATTR_S read{};
    EXPECT_EQ(ctrl()->getWindowAttr(VYR_MW_SRC_HDMI2, &read), 0);
    EXPECT_EQ(rectText(read.videoRect), "10,20,30,40");
    EXPECT_EQ(ctrl()->getWindowAttr(VYR_MW_SRC_CVBS3, &read), -1);
}

TEST_F(VideoGeometry, FourKOutput) {
    struct Case {
        U32 width, height;
        S32 result;
        const char* axis;
    } cases[] = {{3840, 2160, 0, "0, 0, 0, 0"},
                 {4096, 2160, 0, "0, 0, 0, 0"},
                 {3840, 1080, 0, "0, 540, 3839, 1620"},
                 {1920, 1080, -1, "(none)"},
                 {4096, 1080, -1, "(none)"}};
    for (const Case& c : cases) {
        sim::clearCalls();
        EXPECT_EQ(ctrl()->display4k2kVideo(0, c.width, c.height), c.result) << c.width << "x" << c.height;
        EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoAxis"), c.axis) << c.width << "x" << c.height;
        if (c.result == 0) {
            EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoScreenMode"), std::to_string(VIDEO_SCREEN_MODE_NORMAL));
            EXPECT_EQ(lastArgs("AML_HAL_Tvin_SetVideoCrop"), "0, 0, 0, 0");
        } else {
            EXPECT_TRUE(sim::calls().empty());
        }
    }
}

TEST_F(VideoGeometry, MuteAndFreeze) {
    root.write(kRgbScreen, "0x000000");
    VYR_MW_COLOR_S blue = {1, 2, 0xfe};
    EXPECT_EQ(ctrl()->muteWindow(VYR_TRUE, &blue, VYR_FALSE), 0);
    EXPECT_EQ(ctrl()->muteWindow(VYR_TRUE, nullptr, VYR_FALSE), 0);
    EXPECT_EQ(sim::sysfsWrites(kRgbScreen), (std::vector<std::string>{"0x0102fe", "0x000000"}));
    EXPECT_EQ(sim::videoLayer().get().enabled, 0);
    EXPECT_EQ(ctrl()->muteWindow(VYR_FALSE, &blue, VYR_FALSE), 0);
    EXPECT_EQ(sim::videoLayer().get().enabled, 1);
    EXPECT_EQ(sim::videoLayer().get().frozen, 0);

    // Freezing keeps the layer shown; the mute flag chooses frozen or not.
    sim::clearCalls();
    EXPECT_EQ(ctrl()->muteWindow(VYR_TRUE, &blue, VYR_TRUE), 0);
    EXPECT_EQ(bFreeze, 1);
    EXPECT_EQ(sim::videoLayer().get().frozen, 1);
    EXPECT_EQ(ctrl()->muteWindow(VYR_FALSE, &blue, VYR_TRUE), 0);
    EXPECT_EQ(bFreeze, 1);
    EXPECT_EQ(sim::videoLayer().get().frozen, 0);
    EXPECT_EQ(sim::callCount("AML_HAL_Video_SetVideoEnable"), 0u);
    EXPECT_TRUE(sim::sysfsWrites(kRgbScreen).empty());

    // Without the colour file the layer is still hidden.
    vyrtest::TempRoot bare;
    EXPECT_EQ(ctrl()->muteWindow(VYR_TRUE, &blue, VYR_FALSE), 0);
    EXPECT_EQ(bFreeze, 0);
    EXPECT_EQ(sim::videoLayer().get().enabled, 0);
    EXPECT_TRUE(sim::sysfsWrites(kRgbScreen).empty());

    // Media mutes by hiding the layer; a freeze request does nothing there.
    EXPECT_EQ(ctrl()->muteWindowMedia(VYR_TRUE, nullptr, VYR_FALSE), 0);
    EXPECT_EQ(sim::videoLayer().get().muted, 1);
    EXPECT_EQ(ctrl()->muteWindowMedia(VYR_FALSE, nullptr, VYR_TRUE), 0);
    EXPECT_EQ(sim::videoLayer().get().muted, 1);
    EXPECT_EQ(ctrl()->muteWindowMedia(VYR_FALSE, nullptr, VYR_FALSE), 0);
    EXPECT_EQ(sim::videoLayer().get().muted, 0);
}

TEST_F(VideoGeometry, WindowColourIsTheGammaPattern) {
    root.write(kGammaPattern, "");
    VYR_MW_COLOR_S color = {1023, 512, 0};
    EXPECT_EQ(ctrl()->setWndColor(&color), 0);
    EXPECT_EQ(ctrl()->setWndColor(nullptr), 0);
    EXPECT_EQ(ctrl()->setWndColorMedia(&color), 0);
    EXPECT_EQ(sim::sysfsWrites(kGammaPattern),
              (std::vector<std::string>{"0xff 0x7f 0x00", "disable", "0xff 0x7f 0x00"}));
    vyrtest::TempRoot bare;
    EXPECT_EQ(ctrl()->setWndColor(&color), -1) << "the write's answer";
}

TEST_F(VideoGeometry, FlipAndColourRange) {
    EXPECT_EQ(ctrl()->setFlipMirror(VYR_MW_FLIPMODE_MIRROR_FLIP), 0);
    VYR_MW_FLIPMODE_E flip = VYR_MW_FLIPMODE_BUTT;
    EXPECT_EQ(ctrl()->getFlipMirror(&flip), 0);
    EXPECT_EQ(flip, VYR_MW_FLIPMODE_MIRROR_FLIP);
    EXPECT_EQ(ctrl()->setFlipMirror(VYR_MW_FLIPMODE_OFF), 0);
    EXPECT_EQ(sim::panel().get().reverse, 0);
    EXPECT_EQ(ctrl()->getFlipMirror(&flip), 0);
    EXPECT_EQ(flip, VYR_MW_FLIPMODE_MIRROR) << "an unrotated panel answers MIRROR";
    EXPECT_EQ(ctrl()->setFlipMirror(VYR_MW_FLIPMODE_FLIP), 0);
    EXPECT_EQ(sim::panel().get().reverse, 0);
    EXPECT_EQ(ctrl()->getFlipMirror(nullptr), -1);

    struct Case {
        VYR_MW_IMAGE_RGB_TYPE_E type;
        const char* sent;
    } cases[] = {{VYR_MW_IMAGE_RGB_TYPE_FULL, "1"},
                 {VYR_MW_IMAGE_RGB_TYPE_LIMIT, "2"},
                 {VYR_MW_IMAGE_RGB_TYPE_AUTO, "0"},
                 {VYR_MW_IMAGE_RGB_TYPE_BUTT, "0"},
                 {static_cast<VYR_MW_IMAGE_RGB_TYPE_E>(-3), "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ctrl()->setHDMIColorRange(c.type), 0);
        EXPECT_EQ(lastArgs("AML_HAL_VIDEO_SetColorRange"), c.sent) << c.type;
    }
}
