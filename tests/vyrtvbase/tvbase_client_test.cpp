#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sstream>
#include <vector>

#include <binder/Parcel.h>

#include "TVBaseClient.h"
#include "linux_vyrtv_notify.h"
#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

using android::Parcel;
using android::TVBaseClient;

namespace {

std::string hexWords(std::initializer_list<uint32_t> words) {
    std::string s;
    for (uint32_t w : words) {
        char b[9];
        for (int i = 0; i < 4; ++i) {  // little-endian int32 as the parcel stores it
            std::snprintf(b + 2 * i, 3, "%02x", (w >> (8 * i)) & 0xff);
        }
        s += b;
    }
    return s;
}

// A TV base server in another process, with a reply script.
class TvBaseServer {
public:
    explicit TvBaseServer(const std::string& script) {
        m_script = m_dir.dir() + "/script";
        FILE* f = std::fopen(m_script.c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
        EXPECT_TRUE(m_proc.start({vyrtest::builtProgram("tvbase_server"), m_script}, {}, true, true));
        EXPECT_TRUE(m_proc.waitForOutput("ready"));
    }
    // The request line the server printed for `cmd` (waits for it).
    std::string request(uint32_t cmd) {
        char key[32];
        std::snprintf(key, sizeof key, "req %x ", cmd);
        EXPECT_TRUE(m_proc.waitForOutput(key));
        const std::string& out = m_proc.output();
        size_t at = out.find(key);
        return out.substr(at, out.find('\n', at) - at);
    }
    std::string bytesOf(uint32_t cmd) {
        std::string line = request(cmd);
        return line.substr(line.find("bytes=") + 6);
    }
    void send(const std::string& line) { m_proc.writeStdin(line + "\n"); }
    vyrtest::ChildProcess& proc() { return m_proc; }

private:
    vyrtest::TempDir m_dir;
    std::string m_script;
    vyrtest::ChildProcess m_proc;
};

}  // namespace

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

    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_SETVOLUME, 1, 30), 0);
    EXPECT_EQ(server.bytesOf(CMD_AUDIO_SETVOLUME), hexWords({1, 30}));
    EXPECT_EQ(c.exeCmdSet(CMD_AUDIO_SETMUTE, 1), 5);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_SETMUTE), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_AUDIO_GETVOLUME, 3), 42);
    EXPECT_EQ(server.bytesOf(CMD_AUDIO_GETVOLUME), hexWords({3}));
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
    TvBaseServer server("");
    TVBaseClient& c = TVBaseClient::self();

    // No arguments: token and code alone.
    EXPECT_EQ(c.exeCmdSet(CMD_SYSTEM_RESTOREDEFAULT), 0);
    EXPECT_EQ(server.bytesOf(CMD_SYSTEM_RESTOREDEFAULT), "");

    Parcel arg;
    arg.writeInt32(0x11);
    arg.writeInt32(0x22);
    EXPECT_EQ(c.exeCmdSet(CMD_PICTURE_SETPICTUREDATA, 4, 5, arg), 0);
    EXPECT_EQ(server.bytesOf(CMD_PICTURE_SETPICTUREDATA), hexWords({4, 5, 0x11, 0x22}));

    // Strings go in the port's C-string form: bytes with the NUL.
    EXPECT_EQ(c.exeCmdSet(CMD_SYSTEM_SETMACADDRESS, 2, "ab"), 0);
    std::string bytes = server.bytesOf(CMD_SYSTEM_SETMACADDRESS);
    EXPECT_EQ(bytes.substr(0, 8), hexWords({2}));
    EXPECT_EQ(bytes.substr(8, 6), "616200");

    // doFlag, param, dataSize, *size: four words, and the block only when dataSize > 0.
    int n = 6;
    uint8_t data[3] = {0xaa, 0xbb, 0xcc};
    Parcel result;
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_GETFACTORYDATA, 1, 2, 0, &n, data, result), 0);
    EXPECT_EQ(server.bytesOf(CMD_FACTORY_GETFACTORYDATA), hexWords({1, 2, 0, 6}));
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_AUTOCALIBRATION, 1, 2, 3, &n, data, result), 0);
    EXPECT_EQ(server.bytesOf(CMD_FACTORY_AUTOCALIBRATION).substr(0, 38), hexWords({1, 2, 3, 6}) + "aabbcc");

    // Refused without sending: the next request the server sees is the sentinel.
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, 0, nullptr, data, result), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, -1, &n, data, result), -1);
    EXPECT_EQ(c.exeCmdGet(CMD_FACTORY_SETCOLORTEMP, 1, 2, 3, &n, nullptr, result), -1);
    EXPECT_EQ(c.exeCmdSet(CMD_FACTORY_GETCOLORTEMP), 0);
    server.request(CMD_FACTORY_GETCOLORTEMP);
    EXPECT_EQ(server.proc().output().find("req 9006 "), std::string::npos);
}

namespace {
std::mutex g_evLock;
std::condition_variable g_evCv;
std::vector<std::pair<int, std::vector<unsigned char>>> g_events;

void onTvEvent(int code, void* data, unsigned int len, void* user) {
    EXPECT_EQ(user, nullptr);
    std::lock_guard<std::mutex> lk(g_evLock);
    auto* p = static_cast<unsigned char*>(data);
    g_events.emplace_back(code, std::vector<unsigned char>(p, p + len));
    g_evCv.notify_all();
}
}  // namespace

TEST(TvBaseClient, EventsReachTheRegisteredCallbackOnly) {
    TvBaseServer server("");
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(linux_tv_registerCallbackFunc(onTvEvent), 0);
    EXPECT_EQ(out.finish(), "call linux_tv_registerCallbackFunc line 6\n");

    // 0x20000 (scan) is not a subscribed class; the volume event behind it is.
    server.send("event 0x20001 4");
    server.send("event 0x60002 3");
    {
        std::unique_lock<std::mutex> lk(g_evLock);
        ASSERT_TRUE(g_evCv.wait_for(lk, std::chrono::seconds(20), [] { return !g_events.empty(); }));
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0].first, 0x60002);
        EXPECT_EQ(g_events[0].second, (std::vector<unsigned char>{0, 1, 2}));
    }

    // Unregistering clears the callback whatever function is named; events are then dropped.
    EXPECT_EQ(linux_tv_unRegisterCallbackFunc(nullptr), 0);
    unsigned char d[1] = {1};
    TVBaseClient::eventNotify(0x60003, d, 1, nullptr);
    std::lock_guard<std::mutex> lk(g_evLock);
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
    vyrtest::ChildProcess probe;
    ASSERT_TRUE(probe.start({vyrtest::builtProgram("tvbase_probe")}, {}, true, true));
    probe.writeStdin("connect\nget\nlisteners\n");
    ASSERT_TRUE(probe.waitForOutput("listeners 7\n"));
    EXPECT_NE(probe.output().find("get 17\n"), std::string::npos);

    server.send("exit");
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
