// The picture-quality controller: limits of the picture values, the NLA
// backlight curve, the histogram classes, the factory copy into the picture
// database and the settings reload after a signal change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "VyrHalPQCtrl.h"
#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "vyrflasheep.h"
#include "vyrsoc/pq.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/tvin.h"
#include "vyrtest/flash_image.h"

namespace sim = vyrsoc::sim;
using flasheeptest::FlashImage;

namespace {

class Pq : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    VyrHalPQCtrl* pq = VyrHalPQCtrl::instance();
};

int setting(const char* name) {
    auto settings = sim::pq().get().settings;
    auto it = settings.find(name);
    return it == settings.end() ? -999 : it->second;
}

VYR_MW_NLAINFO_S nla(U32 p0, U32 p25, U32 p50, U32 p75, U32 p100) {
    VYR_MW_NLAINFO_S points{};
    points.point0 = p0;
    points.point25 = p25;
    points.point50 = p50;
    points.point75 = p75;
    points.point100 = p100;
    return points;
}

mode_t modeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST_F(Pq, PictureValuesAreClamped) {
    EXPECT_EQ(pq->setBrightness(300), 0);
    EXPECT_EQ(setting("SetBrightness"), 255);
    EXPECT_EQ(pq->setSharpness(255), 0);
    EXPECT_EQ(setting("SetSharpness"), 255);
    sim::setResult("Aml_hal_core_PQ_SetContrast", -4);
    EXPECT_EQ(pq->setContrast(10), -1);

    VYR_MW_COLOR_TEMP_DATA_S temp{3000, 100, -5, 20, 1023, -2000};
    EXPECT_EQ(pq->setColorTemp(&temp), 0);
    EXPECT_EQ(temp.redGain, 2047) << "the caller's record changes";
    EXPECT_EQ(temp.blueGain, 0);
    EXPECT_EQ(temp.blueOffset, -1024);
    tcon_rgb_ogo_t rgb = sim::pq().get().colorTemp;
    EXPECT_EQ(rgb.r_gain, 2047u);
    EXPECT_EQ(rgb.b_post_offset, -1024);
    EXPECT_EQ(rgb.g_post_offset, 1023);

    struct {
        U32 ui;
        int out;
    } backlight[] = {{0, 2}, {1, 2}, {50, 127}, {100, 255}, {101, 255}};
    for (const auto& c : backlight) {
        EXPECT_EQ(pq->setBackLight(c.ui), 0);
        EXPECT_EQ(setting("SetBackLight"), c.out) << c.ui;
    }

    EXPECT_EQ(pq->setWhiteBalanceColor(VYR_FALSE, 300, -4, 9), 0);
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_SetVideoTestScreen").at(0).args, "255, 0, 9");
    EXPECT_EQ(pq->setDciIndex(4), -1);
    EXPECT_EQ(pq->setBlackStretchLevel(4), -1);
    EXPECT_EQ(pq->setLocalContrastMode(4), -1);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetDnlpMode") +
                  sim::callCount("Aml_hal_core_PQ_SetBlackStretch") +
                  sim::callCount("Aml_hal_core_PQ_SetLocalContrast"),
              0u);
}

TEST_F(Pq, BacklightFollowsTheNlaCurve) {
    struct {
        U32 backLight;
        VYR_MW_NLAINFO_S curve;
        int out;
    } cases[] = {
        {60, nla(0, 40, 100, 180, 255), 132},
        {0, nla(0, 40, 100, 180, 255), 2},
        {10, nla(255, 200, 100, 50, 0), 233},
        {100, nla(0, 40, 100, 180, 255), 255},
        {130, nla(0, 40, 100, 180, 255), 255},
        // Points at the ends of the 32-bit range: the exact sum, clamped to int.
        {100, nla(0, 0, 0, 0x7FFFFFFF, 0xFFFFFFFE), INT32_MAX},
        {25, nla(0x80000000, 0, 0, 0, 0), 0},
        {50, nla(0, 0xFFFFFFF0, 0xFFFFFFFF, 0, 0), INT32_MAX},
        {1, nla(0, 0x80000000, 0, 0, 0), -85899346},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pq->setBacklightToNLA(c.backLight, c.curve), 0);
        EXPECT_EQ(setting("SetBackLight"), c.out) << c.backLight;
    }
}

TEST_F(Pq, HistogramClasses) {
    struct {
        std::vector<std::pair<int, int>> bins;
        int type;  // -1: left as the caller had it
    } cases[] = {
        {{{0, 4000}, {1, 4000}, {2, 3000}}, VYR_MW_IMAGE_TYPE_BLACK},
        {{{29, 30000}}, VYR_MW_IMAGE_TYPE_WHITE},
        {{{7, 25000}}, -1},
        {{{8, 10}, {1, 100}}, VYR_MW_IMAGE_TYPE_NONE},
        {{{8, 100}, {31, 50}}, VYR_MW_IMAGE_TYPE_NINE_WHITE},
        {{{8, 100}}, VYR_MW_IMAGE_TYPE_NONE},
    };
    for (const auto& c : cases) {
        vpp_hist_param_t hist{};
        for (const auto& bin : c.bins) {
            hist.vpp_histgram[2 * bin.first] = static_cast<uint16_t>(bin.second / 2);
            hist.vpp_histgram[2 * bin.first + 1] = static_cast<uint16_t>(bin.second - bin.second / 2);
        }
        sim::pq().edit([&](sim::PqState& s) { s.histogram = hist; });
        VYR_MW_PQ_DCI_HISTGRAM_S out{};
        auto type = static_cast<VYR_MW_DETECT_IMAGE_TYPE_E>(8);
        EXPECT_EQ(pq->getHistogram(&out, &type), 0);
        EXPECT_EQ(type, c.type < 0 ? 8 : c.type) << c.bins.front().first;
    }
    sim::pq().edit([](sim::PqState& s) { s.averageBrightness = 77; });
    VYR_MW_PQ_DCI_HISTGRAM_S out{};
    U32 apl = 5;
    EXPECT_EQ(pq->getHistogram(&out, &apl), 0);
    EXPECT_EQ(apl, 77u);
    sim::setResult("Aml_hal_core_PQ_GetHistgram", -1);
    EXPECT_EQ(pq->getHistogram(&out, &apl), -1);
    EXPECT_EQ(apl, 0u) << "the average is written after a failed read too";
    VYR_MW_PQ_DCI_HISTGRAM_S stale{};
    stale.histogram[30] = 30000;
    auto type = VYR_MW_IMAGE_TYPE_NONE;
    EXPECT_EQ(pq->getHistogram(&stale, &type), -1);
    EXPECT_EQ(type, VYR_MW_IMAGE_TYPE_WHITE) << "classified on the caller's own bins";
    // Whatever the caller's bins hold, the sums do not overflow.
    for (int i : {0, 1, 2, 29, 30, 31}) stale.histogram[i] = INT32_MIN;
    stale.histogram[30] = 6850;
    EXPECT_EQ(pq->getHistogram(&stale, &type), -1);
    EXPECT_EQ(type, VYR_MW_IMAGE_TYPE_NONE);
}

TEST_F(Pq, SupportedModes) {
    struct {
        int sw;
        int mode;
        S32 ret;
    } cases[] = {{0, 1, 0}, {7, 1, 0}, {8, 0, 0}, {9, 1, -1}};
    for (const auto& c : cases) {
        auto mode = VYR_MW_SUPPORT_SWITCH_MODE_BUTT;
        EXPECT_EQ(pq->getCMDSupportedMode(static_cast<VYR_MW_SUPPORT_SWITCH_E>(c.sw), &mode), c.ret) << c.sw;
        EXPECT_EQ(mode, c.mode) << c.sw;
    }
    EXPECT_EQ(pq->setDeContour(1), -1);
    VYR_BOOL support = VYR_TRUE;
    EXPECT_EQ(pq->isSupportSocWhiteBalancePattern(&support), 0);
    EXPECT_EQ(support, VYR_FALSE);
}

class PqDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        factory = root().mkdir("/factory/atv/panel/M_T/pq/PA");
        root().write("/factory/atv/panel/M_T/pq/PA/pq.db", "db");
        root().write("/factory/atv/panel/M_T/pq/PA/aml_panel.ini", "[lcd_Attr]\n");
        root().write("/factory/atv/panel/M_T/pq/PA/CMS/CMS_HDMI.xmlHide", "<x/>");
        root().write("/factory/atv/panel/M_T/pq/PA/.hidden", "no");
        root().write("/factory/atv/panel/M_T/pq/PA/CMS/.swap", "no");
        root().write("/factory/secret", "outside");
        ASSERT_EQ(symlink(root().path("/factory/secret").c_str(),
                          root().path("/factory/atv/panel/M_T/pq/PA/link").c_str()),
                  0);
    }
    void TearDown() override {
        VyrFlashEepClose();
        sim::reset();
    }
    vyrtest::TempRoot& root() { return image.root(); }
    void flags(uint8_t panelNeedUpdate) {
        image.writeCopy(0, true, FlashImage::makeBlock(0x00, {{96, panelNeedUpdate}}));
        image.writeCopy(0, false, FlashImage::makeBlock(0x00, {{96, panelNeedUpdate}}));
        ASSERT_EQ(VyrFlashEepOpen(), 0);
    }
    uint8_t flag() {
        U8 value = 0xee;
        VyrFlashEepReadByte(96, &value);
        return value;
    }

    FlashImage image{0x00};
    std::string factory;
    VyrHalPQCtrl* pq = VyrHalPQCtrl::instance();
};

TEST_F(PqDatabase, NewPanelCopiesTheFactoryFilesOnce) {
    flags(1);
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), 0);
    EXPECT_EQ(root().read("/atv/db/pq.db"), "db");
    EXPECT_EQ(root().read("/atv/db/CMS/CMS_HDMI.xmlHide"), "<x/>");
    EXPECT_FALSE(root().exists("/atv/db/.hidden"));
    EXPECT_FALSE(root().exists("/atv/db/CMS/.swap"));
    EXPECT_FALSE(root().exists("/atv/db/link")) << "links are not followed";
    EXPECT_EQ(modeOf(root().path("/atv/db/pq.db")), 0664u);
    EXPECT_EQ(modeOf(root().path("/atv/db/CMS")), 0775u);
    EXPECT_EQ(modeOf(root().path("/atv/db/CMS/CMS_HDMI.xmlHide")), 0664u);
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(sim::pq().get().dbPath, "/atv/db/pq.db");
    auto paths = sim::callsTo("AML_HAL_Tvin_SetVideoPath");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0].args, "1, 0");
    EXPECT_EQ(paths[1].args, "0, 0");
    EXPECT_EQ(paths[2].args, "1, 1");
    EXPECT_EQ(paths[3].args, "0, 1");

    // Cleared: the next start leaves the database alone.
    root().write("/atv/db/pq.db", "tuned");
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), 0);
    EXPECT_EQ(root().read("/atv/db/pq.db"), "tuned");
}

TEST_F(PqDatabase, FailedCopyKeepsTheFlag) {
    flags(1);
    root().write("/atv/db/CMS", "a file where the folder goes");
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), 0);
    EXPECT_EQ(flag(), 1) << "tried again at the next start";
    EXPECT_EQ(root().read("/atv/db/pq.db"), "db") << "the rest is copied";
    EXPECT_EQ(sim::pq().get().dbPath, "/atv/db/pq.db") << "the library starts on what the database holds";

    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/NONE"), 0);
    EXPECT_EQ(flag(), 1);
    sim::setResult("Aml_hal_core_PQ_Init", -2);
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), -1);
}

TEST_F(PqDatabase, SourceHoldingTheDatabaseIsNotCopiedIntoIt) {
    flags(1);
    root().write("/atv/pq.db", "outer");
    ASSERT_EQ(symlink(root().path("/atv").c_str(), root().path("/factory/atv-link").c_str()), 0);
    // The database's parent, the root, the database itself and a link to its parent.
    for (const char* source : {"/atv", "/", "/atv/db", "/factory/atv-link"}) {
        EXPECT_EQ(pq->init(source), 0) << source;
        EXPECT_FALSE(root().exists("/atv/db/db")) << source;
        EXPECT_FALSE(root().exists("/atv/db/atv")) << source;
        EXPECT_FALSE(root().exists("/atv/db/pq.db")) << source;
        EXPECT_EQ(flag(), 1) << source << ": no whole copy was made";
    }
    // A source beside the database still copies.
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), 0);
    EXPECT_EQ(root().read("/atv/db/pq.db"), "db");
    EXPECT_EQ(flag(), 0);
}

TEST_F(PqDatabase, NoFlagCopiesNothing) {
    flags(0);
    EXPECT_EQ(pq->init("/factory/atv/panel/M_T/pq/PA"), 0);
    EXPECT_FALSE(root().exists("/atv/db/pq.db"));
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_Init").at(0).args, "/atv/db/pq.db");
}

class PqSignal : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    void mainSource(VYR_MW_SRC_E source) {
        VYR_MW_WINDOW_ATTR_S attr{};
        attr.window = VYR_MW_WINDOW_MAIN;
        auto* video = (VyrCommonVideoCtrlInterface*)VyrHalVideoCtrl::instance();
        ASSERT_EQ(video->create(source, &attr), 0);
    }
    vyrtest::TempRoot root;
    VyrHalPQCtrl* pq = VyrHalPQCtrl::instance();
};

TEST_F(PqSignal, MediaAndDigitalTvHaveFixedSignals) {
    mainSource(VYR_MW_SRC_MEDIA);
    EXPECT_EQ(pq->notifyUpdatePQStart(), 0);
    source_input_param_t loaded = sim::pq().get().loaded;
    EXPECT_EQ(loaded.source_input, SOURCE_MPEG);
    EXPECT_EQ(static_cast<int>(loaded.sig_fmt), 1043);
    EXPECT_EQ(sim::callCount("VDIN_GetSignalInfo"), 0u);

    sim::clearCalls();
    mainSource(VYR_MW_SRC_DIG1);
    EXPECT_EQ(pq->notifyUpdatePQStart(), 0);
    loaded = sim::pq().get().loaded;
    EXPECT_EQ(loaded.source_input, SOURCE_DTV);
    EXPECT_EQ(static_cast<int>(loaded.sig_fmt), VyrHalVideoCtrl::instance()->getDtvResolutionToFmt());
}

TEST_F(PqSignal, OtherSourcesNeedAStableSignal) {
    mainSource(VYR_MW_SRC_HDMI1);
    sim::tvin().edit([](sim::TvinState& s) {
        s.signal.status = TVIN_SIG_STATUS_UNSTABLE;
        s.signal.fmt = TVIN_SIG_FMT_HDMI_1280X720P_60HZ;
    });
    EXPECT_EQ(pq->notifyUpdatePQStart(), 0);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_setSigInfo") + sim::callCount("Aml_hal_core_PQ_LoadPQSettings"),
              0u);

    sim::tvin().edit([](sim::TvinState& s) { s.signal.status = TVIN_SIG_STATUS_STABLE; });
    EXPECT_EQ(pq->notifyUpdatePQStart(), 0);
    EXPECT_EQ(sim::pq().get().loaded.sig_fmt, TVIN_SIG_FMT_HDMI_1280X720P_60HZ);
    EXPECT_EQ(sim::pq().get().loaded.source_input, transToAmlSourceInput(VYR_MW_SRC_HDMI1));

    sim::setResult("VDIN_GetSignalInfo", -1);
    EXPECT_EQ(pq->notifyUpdatePQStart(), -1);
}
