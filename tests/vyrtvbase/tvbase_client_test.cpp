#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <binder/Parcel.h>

#include "TVBaseClient.h"
#include "linux_vyrtv_notify.h"
#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/tvbase_server.h"
#include "vyrtest/wait.h"

using android::Parcel;
using android::TVBaseClient;

using vyrtest::TvBaseServer;
using W = std::vector<int32_t>;

TEST(TvBaseClient, ReplyLayoutsStatusValueAndCopy) {
    TvBaseServer server(
        "0x2008 0\n"        // status 0
        "0x200a 5\n"        // status 5 for both a status and a value routine
        "0x2009 0 42\n"     // value
        "0x2001 0 7 8\n"    // copy with two result words
        "0x2003 0\n"        // copy with nothing behind the status
        "0x2005 5 9\n"      // copy refused
        "0x2007 short\n");  // shorter than a status word
    TVBaseClient& c = TVBaseClient::self();

    ASSERT_TRUE(server.ready());
    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_SETVOLUME, 1, 30), 0);
    EXPECT_EQ(server.next().words(), (W{CMD_AUDIO_SETVOLUME, 1, 30}));
    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_SETMUTE, 1), 5);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_SETMUTE), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETVOLUME, 3), 42);
    server.next();
    server.next();
    EXPECT_EQ(server.next().words(), (W{CMD_AUDIO_GETVOLUME, 3}));
    // A status word alone carries no value: -1, not a zero read past the end.
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_SETVOLUME), -1);

    Parcel result;
    ASSERT_EQ(c.exeCmdGet(CMD_AUDIO_GETAUDIODATA, result), 0);
    EXPECT_EQ(result.dataPosition(), 0u);
    EXPECT_EQ(result.readInt32(), 7);
    EXPECT_EQ(result.readInt32(), 8);

    Parcel empty;
    empty.writeInt32(99);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETSOUNDMODE, empty), 0);
    EXPECT_EQ(empty.dataSize(), 0u);

    Parcel untouched;
    untouched.writeInt32(99);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETHANGMODE, 1, untouched), -1);
    ASSERT_EQ(untouched.dataSize(), 4u);
    untouched.setDataPosition(0);
    EXPECT_EQ(untouched.readInt32(), 99);

    // A two-byte reply is a failure, never status 0.
    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_GETINPUTVOLUME), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETINPUTVOLUME), -1);
}

TEST(TvBaseClient, RequestFormsOfStringsParcelsAndRawBlocks) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    TVBaseClient& c = TVBaseClient::self();

    // No arguments: token and code alone.
    EXPECT_EQ(c.exeCmdSet(CMD_SYSTEM_RESTOREDEFAULT), 0);
    EXPECT_EQ(server.next().hex(), "");

    Parcel arg;
    arg.writeInt32(0x11);
    arg.writeInt32(0x22);
    EXPECT_EQ(c.exeCmdSet(CMD_PICTURE_SETPICTUREDATA, 4, 5, arg), 0);
    EXPECT_EQ(server.next().words(), (W{CMD_PICTURE_SETPICTUREDATA, 4, 5, 0x11, 0x22}));

    // Strings go in the port's C-string form: bytes with the NUL.
    EXPECT_EQ(c.exeCmdSet(CMD_SYSTEM_SETMACADDRESS, 2, "ab"), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({2}) + "61620000");

    // doFlag, param, dataSize, *size: four words, and the block only when dataSize > 0.
    int n = 6;
    uint8_t data[3] = {0xaa, 0xbb, 0xcc};
    Parcel result;
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_GETFACTORYDATA, 1, 2, 0, &n, data, result), 0);
    EXPECT_EQ(server.next().words(), (W{CMD_FACTORY_GETFACTORYDATA, 1, 2, 0, 6}));
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_AUTOCALIBRATION, 1, 2, 3, &n, data, result), 0);
    EXPECT_EQ(server.next().hex(), vyrtest::tvHexWords({1, 2, 3, 6}) + "aabbcc00");

    // Refused without sending.
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, 0, nullptr, data, result), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, -1, &n, data, result), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, 3, &n, nullptr, result), -1);
    EXPECT_TRUE(server.idle());
}

namespace {
struct TvEvent {
    int code;
    std::vector<unsigned char> data;
    void* user;
};
vyrtest::Recorder<TvEvent> g_events;

void onTvEvent(int code, void* data, unsigned int len, void* user) {
    auto* p = static_cast<unsigned char*>(data);
    g_events.add(TvEvent{code, std::vector<unsigned char>(p, p + len), user});
}
}  // namespace

TEST(TvBaseClient, EventsReachTheRegisteredCallbackOnly) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(linux_tv_registerCallbackFunc(onTvEvent), 0);
    EXPECT_EQ(out.finish(), "call linux_tv_registerCallbackFunc line 6\n");

    // 0x20000 (scan) is not a subscribed class; the volume event behind it is.
    ASSERT_TRUE(server.send("event 0x20001 4"));
    ASSERT_TRUE(server.send("event 0x60002 3"));
    ASSERT_TRUE(g_events.waitCount(1));
    std::vector<TvEvent> got = g_events.values();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 0x60002);
    EXPECT_EQ(got[0].data, (std::vector<unsigned char>{0, 1, 2}));
    EXPECT_EQ(got[0].user, nullptr);

    // Unregistering clears the callback whatever function is named; events are then dropped.
    EXPECT_EQ(linux_tv_unRegisterCallbackFunc(nullptr), 0);
    unsigned char d[1] = {1};
    TVBaseClient::eventNotify(0x60003, d, 1, nullptr);
    EXPECT_EQ(g_events.size(), 1u);
}

TEST(TvBaseClient, WithoutServiceFiveLookupsThenFailures) {
    vyrtest::CaptureOutput cap;
    TVBaseClient& c = TVBaseClient::self();
    Parcel req, reply, result;
    EXPECT_EQ(c.invoke(req, &reply), -32);
    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_SETVOLUME, 0, 1), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETVOLUME, 0), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETAUDIODATA, result), -1);
    std::string err = cap.err();
    std::string want;
    for (int i = 0; i < 5; ++i) {
        want +=
            "D/TvbaseClient TVBaseClient() Try get TVBaseService next times [" + std::to_string(i) + "]\n";
    }
    want += "E/TvbaseClient TVBaseClient() Get TVBaseService failed\n";
    // Only the status routine logs the failure.
    want += "E/TVBaseService@Client: invoke failure\n";
    EXPECT_EQ(err, want);
}

TEST(TvBaseClient, ServerDeathRemovesListenersAndLaterCallsFail) {
    TvBaseServer server("0x2009 0 17\n");
    ASSERT_TRUE(server.ready());
    vyrtest::ChildProcess probe;
    ASSERT_TRUE(probe.start({vyrtest::builtProgram("tvbase_probe")}, {}, true, true));
    probe.writeStdin("connect\nget\nlisteners\n");
    ASSERT_TRUE(probe.waitForOutput("listeners 7\n"));
    EXPECT_NE(probe.output().find("get 17\n"), std::string::npos);

    ASSERT_TRUE(server.send("exit"));
    ASSERT_TRUE(probe.waitForOutput("E/TvbaseClient binderDied() BnTvbaseService died!\n"));
    probe.writeStdin("set\nget\nunlisten\n");
    ASSERT_TRUE(probe.waitForOutput("listeners 0\n"));
    EXPECT_NE(probe.output().find("set -1\n"), std::string::npos);
    // Events stop: nobody listens to the client's classes any more.
    std::string sent;
    EXPECT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("em_peer"), "notify", "0x60001", "4"}, &sent), 0);
    EXPECT_EQ(sent, "sent 0\n");
    EXPECT_NE(probe.output().find("get -1\n"), std::string::npos);
    // One death line only.
    const std::string& out = probe.output();
    EXPECT_EQ(out.find("died!"), out.rfind("died!"));
    probe.closeStdin();
    EXPECT_EQ(probe.wait(), 0);
}

TEST(TvBaseCodes, SampleOfTheTables) {
    const struct {
        int value;
        int want;
    } cases[] = {
        {CMD_PICTURE_SETPICTUREDATA, 0x1000},
        {CMD_AUDIO_SETVOLUME, 0x2008},
        {CMD_CEC_MODIFY_MUTE, 0x205E},
        {CMD_VIDEO_COMMON_SET_ITEM_VALUE, 0x300D},
        {CMD_SYSTEM_DTV_CHANGE_CHANNEL, 0x8100},
        {CMD_SYSTEM_DTV_CMD_TO_TV, 0x8101},
        {CMD_FACOTRY_COMMON_SET_ITEM_VALUE, 0x90C1},
        {CMD_FACOTRY_COMMON_GET_ITEM_STRVALUE, 0x90C4},
        {CMD_EXTRA_INVOKE, 0xF000},
        {CMD_EXTRA_GETGMACCLKENABLE, 0xF00D},
        {CMD_EXTRA_ATV_DEBUG_NOTIFY, 0xF055},
        {CMD_EXTRA_CUSTOMER, 0xF100},
        {CMD_CONFIG_SET_ARCMODE, 0x1000C},
        {CMDID_VIDEO_SET_WINDOW_MUTE, 0x3005},
        {CMDID_SYSTEM_SET_CALLBACK_EVNET, 0x802B},
        {CMDID_SYSTEM_SET_SCREEN_ON, 0x802E},
        {CMDID_EXTRA_RTCGETWAKEUPDIFFSECONDS, 0xF007},
        {VYR_TV_SRC_CVBS_MAX, VYR_TV_SRC_CVBS3},
        {VYR_TV_SRC_MEDIA1, VYR_TV_SRC_MEDIA},
        {VYR_TV_SRC_AUTO, 17},
        {VYR_TV_SRC_BUTT, 18},
        {VYR_TV_KPC_EV_KEY_PRESS, 1},
        {VYR_EM_MODE_CEC, 0x1A0000},
        {VYR_EM_MODE_BUTT, 0x200001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, c.want) << std::hex << c.want;
    }
    static_assert(sizeof(ATV_CMD_ID_E) == 4 && sizeof(VYR_TV_CMDID_E) == 4, "32-bit codes");
    static_assert(sizeof(VYR_TV_WINDOW_ATTR_S) == 4 + 16 + 16 + 16 + 12 + 4, "window record layout");
}
