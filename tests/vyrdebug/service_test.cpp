// vyrdebug as its own process, called over binder from this test and from
// other client processes, forwarding to recording peers.
#include <gtest/gtest.h>

#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <cutils/properties.h>
#include <json/json.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TvDebugService.h"
#include "vyrtest/full_disk.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

using android::IBinder;
using android::Parcel;
using android::sp;
using ParcelPtr = std::unique_ptr<android::Parcel>;

namespace {

const char* const kFile = "/data/flash/vyrMwJsonData.json";

class DebugService : public ::testing::Test {
protected:
    void SetUp() override { root.write("/dev/console", ""); }

    bool start() {
        service.reset(new vyrtest::ChildProcess());
        if (!service->start({vyrtest::builtProgram("vyrdebug")})) {
            return false;
        }
        return service->waitForOutput("TvDebugService instantiate", 20000);
    }
    // SIGTERM: vyrdebug writes what is queued and exits 0.
    int stop() { return service->stop(10000); }

    sp<IBinder> binder() {
        return android::defaultServiceManager()->getService(android::String16("TvDebugService"));
    }
    ParcelPtr call(const ParcelPtr& request) {
        ParcelPtr reply(new Parcel());
        sp<IBinder> b = binder();
        EXPECT_NE(b, nullptr);
        if (b != nullptr) {
            EXPECT_EQ(b->transact(1, *request, reply.get()), android::NO_ERROR);
        }
        return reply;
    }
    static ParcelPtr request(int32_t cmd, const std::vector<std::string>& strings = {}) {
        ParcelPtr p(new Parcel());
        p->writeInt32(cmd);
        for (const std::string& s : strings) {
            p->writeCString(s.c_str());
        }
        return p;
    }
    static ParcelPtr printRequest(const std::string& field, const std::string& section,
                                  const std::string& key, const std::vector<std::string>& args) {
        ParcelPtr p = request(3, {field, section, key});
        p->writeInt32(static_cast<int32_t>(args.size()));
        for (const std::string& a : args) {
            p->writeCString(a.c_str());
        }
        return p;
    }
    static ParcelPtr registerRequest(int32_t event, const std::string& field, const std::string& section,
                                     const std::string& tag) {
        ParcelPtr p(new Parcel());
        p->writeInt32(6);
        p->writeInt32(event);
        for (const std::string& s : {field, section, tag}) {
            p->writeCString(s.c_str());
        }
        return p;
    }
    static std::vector<std::string> strings(const ParcelPtr& reply) {
        std::vector<std::string> out;
        while (reply->dataAvail() > 0) {
            const char* s = reply->readCString();
            if (s == nullptr) {
                break;
            }
            out.push_back(s);
        }
        return out;
    }

    vyrtest::TempRoot root;
    std::unique_ptr<vyrtest::ChildProcess> service;
};

TEST_F(DebugService, SetGetAndPrintAcrossRestart) {
    ASSERT_TRUE(start());
    EXPECT_NE(service->output().find("debug in main server "), std::string::npos);
    ParcelPtr r = call(request(2, {"video", "pq", "brightness", "50"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(stop(), 0);
    EXPECT_NE(root.read(kFile).find("\"brightness\" : \"50\""), std::string::npos) << root.read(kFile);

    ASSERT_TRUE(start());
    r = call(request(1, {"video", "pq", "brightness"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_STREQ(r->readCString(), "50");
    r = call(request(1, {"video", "pq", "nosuch"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_STREQ(r->readCString(), "");

    r = call(request(5));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(strings(r),
              (std::vector<std::string>{"json_field", "video", "json_sec", "pq", "json_key", "brightness"}));
    r = call(printRequest("video", "pq", "all", {}));
    EXPECT_EQ(r->readInt32(), 0);
    r = call(printRequest("video", "pq", "brightness", {}));
    EXPECT_EQ(r->readInt32(), 0);
    r = call(printRequest("video", "nosuch", "all", {}));
    EXPECT_EQ(r->readInt32(), -1);
    r = call(request(7, {"hello console"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(root.read("/dev/console"),
              "\tbrightness" + std::string(30, ' ') + " 50\n50\n\nhello console\n");

    r = call(request(4, {"video", "pq", "brightness"}));
    EXPECT_EQ(r->readInt32(), 0);
    r = call(request(1, {"video", "pq", "brightness"}));
    r->readInt32();
    EXPECT_STREQ(r->readCString(), "");
}

TEST_F(DebugService, EmptyStoreAndDeInit) {
    ASSERT_TRUE(start());
    ParcelPtr r = call(request(5));
    EXPECT_EQ(r->dataSize(), 4u);
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(call(request(99))->dataSize(), 0u);  // unknown command: empty reply
    // Deinit belongs to the service's own life: a peer's is refused, and the
    // store goes on storing what it answers as stored.
    r = call(request(0));
    EXPECT_EQ(r->dataSize(), 4u);
    EXPECT_EQ(r->readInt32(), android::PERMISSION_DENIED);
    r = call(request(2, {"f", "s", "k", "after deinit"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(stop(), 0);
    EXPECT_NE(root.read(kFile).find("after deinit"), std::string::npos);
}

TEST_F(DebugService, MalformedRequestsAreRejectedWithoutHarm) {
    ASSERT_TRUE(start());
    std::vector<ParcelPtr> bad;
    bad.emplace_back(new Parcel());                // no command
    bad.push_back(request(1, {"f", "s"}));         // read without key
    bad.push_back(request(2, {"f", "s", "k"}));    // write without value
    bad.push_back(request(3, {"f", "s", "all"}));  // print without count
    bad.push_back(request(3, {"f", "s", "all"}));
    bad.back()->writeInt32(-1);  // negative count
    bad.push_back(request(3, {"f", "s", "all"}));
    bad.back()->writeInt32(1 << 30);  // oversized count
    bad.push_back(request(3, {"f", "s", "all"}));
    bad.back()->writeInt32(3);
    bad.back()->writeCString("only one");  // fewer strings than announced
    bad.push_back(request(4, {"f"}));
    bad.push_back(request(6));  // register without event
    bad.push_back(request(7));  // console text missing
    const uint8_t unterminated[] = {2, 0, 0, 0, 'a', 'b', 'c', 'd'};
    bad.emplace_back(new Parcel());
    bad.back()->setData(unterminated, sizeof unterminated);
    for (size_t i = 0; i < bad.size(); ++i) {
        ParcelPtr r = call(bad[i]);
        EXPECT_EQ(r->readInt32(), android::BAD_VALUE) << "request " << i;
    }
    ParcelPtr r = call(request(7, {"still here"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(root.read("/dev/console"), "still here\n");
    EXPECT_EQ(stop(), 0);
    EXPECT_EQ(root.read(kFile), "null\n");
}

TEST_F(DebugService, ConcurrentClientsLoseNothing) {
    ASSERT_TRUE(start());
    vyrtest::ChildProcess a, b;
    ASSERT_TRUE(a.start({vyrtest::builtProgram("debug_client"), "write", "f", "a", "a", "100"}));
    ASSERT_TRUE(b.start({vyrtest::builtProgram("debug_client"), "write", "f", "b", "b", "100"}));
    EXPECT_EQ(a.wait(), 0) << a.output();
    EXPECT_EQ(b.wait(), 0) << b.output();
    EXPECT_EQ(stop(), 0);
    Json::Value doc;
    std::istringstream in(root.read(kFile));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, nullptr));
    EXPECT_EQ(doc["f"]["a"].size(), 100u);
    EXPECT_EQ(doc["f"]["b"].size(), 100u);
    EXPECT_EQ(doc["f"]["b"]["b99"].asString(), "b99");
}

TEST_F(DebugService, SecondServiceOnTheSameFileExits) {
    ASSERT_TRUE(start());
    vyrtest::ChildProcess second;
    ASSERT_TRUE(second.start({vyrtest::builtProgram("vyrdebug")}));
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(second.output().find("already served"), std::string::npos) << second.output();
    ParcelPtr r = call(request(2, {"f", "s", "k", "v"}));
    EXPECT_EQ(r->readInt32(), 0) << "the first one still serves";
    EXPECT_EQ(stop(), 0);
}

TEST_F(DebugService, WriteOnAFullDiskIsAnsweredAsAFailure) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    vyrtest::FullDisk disk(root.mkdir("/data/flash"));
    ASSERT_TRUE(disk.full());
    ASSERT_TRUE(start());
    ParcelPtr r = call(request(2, {"f", "s", "k1", "v1"}));
    EXPECT_NE(r->readInt32(), 0);
    disk.free();
    r = call(request(2, {"f", "s", "k2", "v2"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_EQ(stop(), 0);
    Json::Value doc;
    std::istringstream in(root.read(kFile));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, nullptr));
    EXPECT_EQ(doc["f"]["s"]["k2"].asString(), "v2");
}

TEST_F(DebugService, UnparseableFileIsKeptAndNeverCrashes) {
    root.write(kFile, "{ not json");
    ASSERT_TRUE(start());
    ParcelPtr r = call(request(2, {"f", "s", "k", "v"}));
    EXPECT_EQ(r->readInt32(), 0);
    r = call(request(1, {"f", "s", "k"}));
    EXPECT_EQ(r->readInt32(), 0);
    EXPECT_STREQ(r->readCString(), "");
    r = call(request(5));
    EXPECT_EQ(r->dataSize(), 4u);
    EXPECT_EQ(stop(), 0);
    EXPECT_EQ(root.read(kFile), "{ not json");
}

TEST_F(DebugService, CallbackSectionsAreForwardedOnCodeTwo) {
    vyrtest::ChildProcess tvbase, tv, ci;
    ASSERT_TRUE(tvbase.start({vyrtest::builtProgram("debug_recording_peer"), "TVBaseService"}));
    ASSERT_TRUE(tv.start({vyrtest::builtProgram("debug_recording_peer"), "VyrTvService"}));
    ASSERT_TRUE(ci.start({vyrtest::builtProgram("debug_recording_peer"), "CiService"}));
    ASSERT_TRUE(tvbase.waitForOutput("ready") && tv.waitForOutput("ready") && ci.waitForOutput("ready"));
    ASSERT_TRUE(start());
    struct Reg {
        int32_t event;
        const char* section;
    } regs[] = {{0x0FFF, "below"}, {0x1001, "atv"},    {0x2002, "dtv"},
                {0x3003, "ci"},    {0xFFFE, "cilast"}, {0xFFFF, "above"}};
    for (const Reg& g : regs) {
        EXPECT_EQ(
            call(registerRequest(g.event, "tuner", g.section, std::string("tag_") + g.section))->readInt32(),
            0);
    }
    ParcelPtr r = call(request(5));
    EXPECT_EQ(r->readInt32(), 0);
    std::vector<std::string> listing = strings(r);
    ASSERT_EQ(listing.size(), 2u + 4 * 6);
    EXPECT_EQ(
        std::vector<std::string>(listing.begin(), listing.begin() + 6),
        (std::vector<std::string>{"json_field", "tuner", "json_sec", "above", "json_key", "CB_tag_above"}));
    // Each print answers only once its forwarding is done, so the peers' lines are there by now.
    for (const Reg& g : regs) {
        EXPECT_EQ(call(printRequest("tuner", g.section, "all", {"first arg", "2"}))->readInt32(), 0)
            << g.section;
    }
    const std::string args = " n=2 args=first arg|2\n";
    EXPECT_EQ(tvbase.output(),
              "ready TVBaseService\nCALL code=2 token=android.ITVBaseService cmd=0xf055 event=0x1001" + args);
    EXPECT_EQ(tv.output(),
              "ready VyrTvService\nCALL code=2 token=android.ITvService cmd=0x1032 event=0x2002" + args);
    EXPECT_EQ(ci.output(), "ready CiService\nCALL code=2 token=android.ICiService cmd=0x0 event=0x3003" +
                               args + "CALL code=2 token=android.ICiService cmd=0x0 event=0xfffe" + args);
}

TEST_F(DebugService, RestartedTargetIsLookedUpAgain) {
    std::unique_ptr<vyrtest::ChildProcess> peer(new vyrtest::ChildProcess());
    ASSERT_TRUE(peer->start({vyrtest::builtProgram("debug_recording_peer"), "VyrTvService"}));
    ASSERT_TRUE(peer->waitForOutput("ready"));
    ASSERT_TRUE(start());
    EXPECT_EQ(call(registerRequest(0x2001, "dtv", "scan", "scan"))->readInt32(), 0);
    call(request(5));
    EXPECT_EQ(call(printRequest("dtv", "scan", "all", {"one"}))->readInt32(), 0);
    EXPECT_NE(peer->output().find("event=0x2001 n=1 args=one\n"), std::string::npos) << peer->output();
    peer->stop();
    peer.reset(new vyrtest::ChildProcess());
    ASSERT_TRUE(peer->start({vyrtest::builtProgram("debug_recording_peer"), "VyrTvService"}));
    ASSERT_TRUE(peer->waitForOutput("ready"));
    EXPECT_EQ(call(printRequest("dtv", "scan", "all", {"two"}))->readInt32(), 0);
    EXPECT_NE(peer->output().find("event=0x2001 n=1 args=two\n"), std::string::npos) << peer->output();
}

TEST(DebugServiceCallers, AllowedUids) {
    vyrtest::TempRoot root;
    EXPECT_TRUE(android::TvDebugService::isCallerAllowed(0));
    EXPECT_TRUE(android::TvDebugService::isCallerAllowed(::geteuid()));
    EXPECT_FALSE(android::TvDebugService::isCallerAllowed(4321));
    ASSERT_EQ(property_set("vyr.debug.allowed_uids", "1000,4321"), 0);
    EXPECT_TRUE(android::TvDebugService::isCallerAllowed(4321));
    EXPECT_FALSE(android::TvDebugService::isCallerAllowed(432));
}

}  // namespace
