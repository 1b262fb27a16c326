// Picture proxy and flat picture functions against the test server.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "Picture.h"
#include "linux_vyrtv_picture.h"
#include "tvbase_cases.h"
#include "vyrtest/capture.h"

using android::Picture;
using tvcase::W;
using vyrtest::TvBaseServer;

TEST(TvBasePicture, PictureModesFollowTheStreamType) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    // stream-type reply, application mode, index and stream type sent
    const struct {
        const char* stream;
        VYR_TV_PIC_MODE_E mode;
        int index;
        int streamSent;
    } writes[] = {
        {"0 0", VYR_TV_PIC_MODE_MOVIE, 1, 0},
        {"0 2", VYR_TV_PIC_MODE_STANDARD, 3, 2},
        {"0 1", VYR_TV_PIC_MODE_GENTLE, 0, 1},
        {"0 6", VYR_TV_PIC_MODE_GAME, 3, 6},
        {"0 5", VYR_TV_PIC_MODE_ECO, 4, 5},
        {"0 2", VYR_TV_PIC_MODE_VIVID, 2, 2},
        {"0 4", VYR_TV_PIC_MODE_AI, 0, 4},
        // A failed query gives -1, which counts as SDR.
        {"5", VYR_TV_PIC_MODE_MOVIE, 1, -1},
        {"5", VYR_TV_PIC_MODE_USER, 11, -1},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.stream) + " mode " + std::to_string(w.mode));
        ASSERT_TRUE(server.reply(CMD_PICTURE_GETHDRSTREAMTYPE, w.stream));
        EXPECT_EQ(linux_tv_Picture_setPictureMode(w.mode), 0);
        EXPECT_EQ(server.next().words(), W{CMD_PICTURE_GETHDRSTREAMTYPE});
        EXPECT_EQ(server.next().words(), (W{CMD_PICTURE_SETPICTUREMODE, w.index, w.streamSent}));
    }
    // stream-type reply, index reply, application mode read
    const struct {
        const char* stream;
        const char* index;
        VYR_TV_PIC_MODE_E mode;
    } reads[] = {
        {"0 0", "0 1", VYR_TV_PIC_MODE_MOVIE},
        {"0 2", "0 0", VYR_TV_PIC_MODE_DOBLY_VISION_MOVIE_BRIGHT},
        {"0 2", "0 3", VYR_TV_PIC_MODE_STANDARD},
        {"0 2", "0 1", VYR_TV_PIC_MODE_DOBLY_VISION_MOVIE_DARK},
        {"0 1", "0 4", VYR_TV_PIC_MODE_STANDARD},
        {"0 3", "0 9", VYR_TV_PIC_MODE_GENTLE},
        {"0 0", "0 5", VYR_TV_PIC_MODE_STANDARD},
        {"5", "0 7", VYR_TV_PIC_MODE_SPORT},
        // A failed index read is -1, not in any table.
        {"0 0", "3", VYR_TV_PIC_MODE_STANDARD},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(std::string(r.stream) + " / " + r.index);
        ASSERT_TRUE(server.reply(CMD_PICTURE_GETHDRSTREAMTYPE, r.stream));
        ASSERT_TRUE(server.reply(CMD_PICTURE_GETPICTUREMODE, r.index));
        EXPECT_EQ(linux_tv_Picture_getPictureMode(), r.mode);
        EXPECT_EQ(server.next().words(), W{CMD_PICTURE_GETHDRSTREAMTYPE});
        EXPECT_EQ(server.next().words(), W{CMD_PICTURE_GETPICTUREMODE});
    }
}

TEST(TvBasePicture, PictureModeLinesArePrintedExactly) {
    TvBaseServer server("0x1053 0 0\n0x1003 0 1\n0x1093 0 55\n");
    ASSERT_TRUE(server.ready());
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(linux_tv_Picture_setPictureMode(VYR_TV_PIC_MODE_MOVIE), 0);
    EXPECT_EQ(linux_tv_Picture_getPictureMode(), VYR_TV_PIC_MODE_MOVIE);
    EXPECT_EQ(linux_tv_Picture_getBLValueInPicmode(VYR_TV_PIC_MODE_SPORT), 55);
    EXPECT_EQ(out.finish(),
              "setPictureMode picturemode = 11,streamTypeIndex = 0"
              "setPictureMode pictureModeIndex = 1,streamTypeIndex = 0\n"
              "getPictureMode : pictureModeIndex = 11, streamTypeIndex  = 0\n"
              "getBLValueInPicmode picturemode = 10,streamTypeIndex = 0"
              "getBLValueInPicmode pictureModeIndex = 7,streamTypeIndex = 0\n");
    server.next();
    server.next();
    server.next();
    server.next();
    server.next();
    EXPECT_EQ(server.next().words(), (W{CMD_PICTURE_GETBACKLIGHT_INPICMODE, 7}));
}

TEST(TvBasePicture, RecordsListsAndBuffers) {
    TvBaseServer server;
    Picture* p = Picture::instance();
    ColorTempData ct = {9, 9, 9, 9, 9, 9};
    ColorControlInfoData cc = {};
    VYR_TV_ASPECT_E aspects[VYR_TV_ASPECT_BUTT];
    int size = 77;
    int buf[VYR_TV_ITEM_WORDS];
    VYR_TV_LEVEL_E level = VYR_TV_LEVEL_E(0);
    VYR_TV_CLRSYS_E clr = VYR_TV_CLRSYS_E(0);

    tvcase::run(
        server,
        {
            {"colour temperature record", CMD_PICTURE_GETCOLORTEMPDATA, "0 1 2 3 4 5 6",
             [&] {
                 int rc = linux_tv_Picture_getColorTempPara(&ct);
                 EXPECT_EQ(ct.redGain, 1);
                 EXPECT_EQ(ct.blueOffset, 6);
                 return rc;
             },
             0, W{CMD_PICTURE_GETCOLORTEMPDATA}},
            {"refused colour temperature is -1 with zeros", CMD_PICTURE_GETCOLORTEMPDATA, "1 1 2 3 4 5 6",
             [&] {
                 int rc = linux_tv_Picture_getColorTempPara(&ct);
                 EXPECT_EQ(ct.redGain, 0);
                 EXPECT_EQ(ct.blueOffset, 0);
                 return rc;
             },
             -1, W{CMD_PICTURE_GETCOLORTEMPDATA}},
            {"refused colour control is -1", CMD_PICTURE_GETCOLORCONTROLINFOPARA, "2",
             [&] { return linux_tv_Picture_getColorControlInfoPara(&cc); }, -1,
             W{CMD_PICTURE_GETCOLORCONTROLINFOPARA}},
            {"colour temperature write", CMD_PICTURE_SETCOLORTEMPDATA, "0",
             [] {
                 return linux_tv_Picture_setColorTempPara({1, 2, 3, 4, 5, 6});
             },
             0, W{CMD_PICTURE_SETCOLORTEMPDATA, 1, 2, 3, 4, 5, 6}},
            {"empty aspect list leaves the size", CMD_PICTURE_GETAVAILASPECT, "0",
             [&] {
                 int rc = linux_tv_Picture_getAvailAspectList(aspects, &size);
                 EXPECT_EQ(size, 77);
                 return rc;
             },
             -1, W{CMD_PICTURE_GETAVAILASPECT}},
            {"aspect list bounded by the enumeration", CMD_PICTURE_GETAVAILASPECT,
             "0 0 1 2 3 4 5 6 7 8 9 10 11 12 0 1 2",
             [&] {
                 int rc = linux_tv_Picture_getAvailAspectList(aspects, &size);
                 EXPECT_EQ(size, VYR_TV_ASPECT_BUTT);
                 EXPECT_EQ(aspects[12], VYR_TV_ASPECT_ONLY_OVERSCAN);
                 return rc;
             },
             0, W{CMD_PICTURE_GETAVAILASPECT}},
            {"null aspect list", CMD_PICTURE_GETAVAILASPECT, "0",
             [&] { return linux_tv_Picture_getAvailAspectList(nullptr, &size); }, -1, W{}},
            {"null mode list", CMD_PICTURE_GETPICMODEENABLE, "0",
             [&] { return linux_tv_Picture_getPicModeEnable(VYR_TV_HDR_TYPE_SDR, buf, nullptr); }, -1, W{}},
            {"mode list", CMD_PICTURE_GETPICMODEENABLE, "0 1 0 1",
             [&] {
                 int rc = linux_tv_Picture_getPicModeEnable(VYR_TV_HDR_TYPE_HLG, buf, &size);
                 EXPECT_EQ(size, 3);
                 return rc;
             },
             0, W{CMD_PICTURE_GETPICMODEENABLE, VYR_TV_HDR_TYPE_HLG}},
            {"item read keeps the buffer on failure", CMD_PICTURE_COMMON_GET_ITEM_VALUE, "4 1 2",
             [&] {
                 buf[0] = 99;
                 int rc = linux_tv_Picture_getPictureItemValue(5, 6, 7, buf);
                 EXPECT_EQ(buf[0], 99);
                 return rc;
             },
             -1, W{CMD_PICTURE_COMMON_GET_ITEM_VALUE, 5, 6, 7}},
            {"colour advanced item", CMD_PICTURE_GET_COLOR_ADVANCED, "0 8 9",
             [&] {
                 int rc = linux_tv_Picture_getColorAdvancedItem(3, 4, buf);
                 EXPECT_EQ(buf[1], 9);
                 EXPECT_EQ(buf[2], 0);
                 return rc;
             },
             0, W{CMD_PICTURE_GET_COLOR_ADVANCED, 3, 4}},
            {"micro dimming 2x3", CMD_PICTURE_GETMICRODIMMINGDATA, "0 1 2 3 4 5 6 7",
             [&] {
                 buf[6] = -5;
                 int rc = linux_tv_Picture_getMicroDimmingData(2, 3, buf);
                 EXPECT_EQ(buf[5], 6);
                 EXPECT_EQ(buf[6], -5);
                 return rc;
             },
             0, W{CMD_PICTURE_GETMICRODIMMINGDATA, 2, 3}},
            {"micro dimming 0 reads nothing", CMD_PICTURE_GETMICRODIMMINGDATA, "0 1",
             [&] {
                 buf[0] = -5;
                 int rc = linux_tv_Picture_getMicroDimmingData(0, 3, buf);
                 EXPECT_EQ(buf[0], -5);
                 return rc;
             },
             0, W{CMD_PICTURE_GETMICRODIMMINGDATA, 0, 3}},
            {"micro dimming negative", CMD_PICTURE_GETMICRODIMMINGDATA, "0",
             [&] { return linux_tv_Picture_getMicroDimmingData(-1, 3, buf); }, -1, W{}},
            {"micro dimming overflowing", CMD_PICTURE_GETMICRODIMMINGDATA, "0",
             [&] { return linux_tv_Picture_getMicroDimmingData(INT_MAX, 2, buf); }, -1, W{}},
            {"MPEG NR", CMD_PICTURE_GETDEBLOCKING, "0 2",
             [&] {
                 int rc = linux_tv_Picture_getMPEGNR(&level);
                 EXPECT_EQ(level, 2);
                 return rc;
             },
             0, W{CMD_PICTURE_GETDEBLOCKING}},
            {"refused MPEG NR is -1", CMD_PICTURE_GETDEBLOCKING, "3",
             [&] { return linux_tv_Picture_getMPEGNR(&level); }, -1, W{CMD_PICTURE_GETDEBLOCKING}},
            {"null MPEG NR", CMD_PICTURE_GETDEBLOCKING, "0",
             [] { return linux_tv_Picture_getMPEGNR(nullptr); }, -1, W{}},
            {"refused real colour system is -1", CMD_EXTRA_GETREALCLRSYS, "3",
             [&] { return linux_tv_Picture_getRealColorSystem(&clr); }, -1, W{CMD_EXTRA_GETREALCLRSYS}},
            {"null real colour system", CMD_EXTRA_GETREALCLRSYS, "0",
             [] { return linux_tv_Picture_getRealColorSystem(nullptr); }, -1, W{}},
            {"MPEG NR write ORs both results", CMD_PICTURE_SETDERINGING, "4",
             [&] {
                 int rc = linux_tv_Picture_setMPEGNR(VYR_TV_LEVEL_E(1));
                 EXPECT_EQ(server.next().words(), (W{CMD_PICTURE_SETDEBLOCKING, 1}));
                 return rc;
             },
             4, W{CMD_PICTURE_SETDERINGING, 1}},
            {"Dolby HDR picture mode sends nothing", CMD_PICTURE_SETPICTUREMODE, "0",
             [p] { return p->setDolbyHdrPicMode(1) + p->getDolbyHdrPicMode(); }, -2, W{}},
            {"refused bool reads false", CMD_PICTURE_GETBACKLIGHTENABLE, "6",
             [] { return int(linux_tv_Picture_isBacklightEnable()); }, 0, W{CMD_PICTURE_GETBACKLIGHTENABLE}},
            {"album play", CMD_PICTURE_NOTIFYALBUMPLAYSTATUS, "0",
             [] { return linux_tv_Picture_enterAlbumPlay(); }, 0, W{CMD_PICTURE_NOTIFYALBUMPLAYSTATUS, 1}},
            {"screenshot", CMD_PICTURE_GETVIDEOSCREENSHOT, "0",
             [] { return linux_tv_Picture_getVideoScreenShot(64, 32, "/tmp/a", true); }, 0,
             tvcase::cat(tvcase::cat(W{CMD_PICTURE_GETVIDEOSCREENSHOT, 64, 32}, tvcase::strWords("/tmp/a")),
                         W{1})},
            {"copy to user", CMD_PICTURE_COMMON_SET_ITEM_VALUE, "0",
             [] { return linux_tv_Picture_copyCurPicModeDataToUser(); }, 0,
             W{CMD_PICTURE_COMMON_SET_ITEM_VALUE, CMDID_PICTURE_COPY_CURPICDATA_TO_USER, 0, 0, 0, 0}},
        });
}
