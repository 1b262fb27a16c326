// clientAds::AdsClient against a fake "zemios.ads" in another process. Each
// test runs in its own process, so every test starts with a fresh singleton.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsClient.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/capture.h"
#include "vyrtest/fake_ipc_service.h"
#include "vyrtest/wait.h"

using clientAds::AdsClient;

namespace {

Json::Value object(const char* key, const char* value) {
    Json::Value v(Json::objectValue);
    v[key] = value;
    return v;
}

// One row of the client's table: how to call it, what goes on the wire, what it answers.
struct Row {
    std::string method;  // as sent
    Json::Value param;   // null: none sent
    std::function<std::string(AdsClient*)> op;
    std::string ok;    // answer when the fake answers
    std::string fail;  // answer on a failure
    std::string linkStem;
    std::string sendLine;  // the full line of a transport failure
};

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

std::string b(bool v) {
    return v ? "true" : "false";
}

std::vector<Row> rows() {
    std::vector<Row> t;
    const Json::Value js = object("adId", "a1");
    auto report = [&](const std::string& m, const std::string& stem,
                      bool (AdsClient::*fn)(const Json::Value&)) {
        t.push_back({m, js, [fn, js](AdsClient* c) { return b((c->*fn)(js)); }, "true", "false", stem,
                     "\n=> " + stem + " fail(send client cmd error)\n"});
    };
    report("postRequest", "post request to ads client", &AdsClient::postRequest);
    report("deleteMedia", "delete media to ads client", &AdsClient::deleteMedia);
    report("AdsSkip", "AdsSkip to ads client", &AdsClient::AdsSkip);
    report("AdsClick", "AdsClick to ads client", &AdsClient::AdsClick);
    report("AdsUnmute", "AdsUnmute to ads client", &AdsClient::AdsUnmute);
    report("AdsJumpError", "AdsJumpError to ads client", &AdsClient::AdsJumpError);
    report("AdsPlayCompleted", "AdsPlayCompleted to ads client", &AdsClient::AdsPlayCompleted);
    report("reportThirdParty", "report third paty to ads client", &AdsClient::reportThirdParty);
    report("CurrentlyPlayingAD", "CurrentlyPlayingAD", &AdsClient::CurrentlyPlayingAD);
    report("updataSysInfo", "updataSysInfo", &AdsClient::updataSysInfo);

    auto line = [](const std::string& stem) { return "\n=> " + stem + " fail(send cmd error)\n"; };
    t.push_back({"AdsPlayAbort", js, [js](AdsClient* c) { return b(c->abortPlay(js)); }, "true", "false",
                 "abort play to ads client", line("abort play to ads client")});
    t.push_back({"getTrigDelay", js, [js](AdsClient* c) { return std::to_string(c->getTrigDelay(js)); },
                 "250", "-1", "get trig delay to ads client", line("get trig delay to ads client")});
    t.push_back({"getPlayStatus", Json::Value(),
                 [](AdsClient* c) { return std::to_string(c->getPlayStatus()); }, "3", "-1",
                 "get play status to ads client", line("get play status to ads client")});

    auto none = [&](const std::string& m, const std::string& linkStem, const std::string& sendStem,
                    bool (AdsClient::*fn)()) {
        t.push_back({m, Json::Value(), [fn](AdsClient* c) { return b((c->*fn)()); }, "true", "false",
                     linkStem, line(sendStem)});
    };
    none("getSkipStatus", "get skip status to ads client", "get skip status to ads client",
         &AdsClient::getSkipStatus);
    none("stopPlay", "stop play to ads client", "stop play to ads client", &AdsClient::stopPlay);
    none("GetWebUIPlayStatus", "get ui play sts to ads client", "get ui play sts to ads client",
         &AdsClient::GetWebUIPlayStatus);
    none("DCOn", "dc on ads client", "dc on ads client", &AdsClient::DCOn);
    none("DCOff", "dc off ads client", "dc off ads client", &AdsClient::DCOff);
    none("getDCOff", "get dc off to ads client", "get dc off s to ads client", &AdsClient::getDCOff);
    none("reset", "reset to ads client", "reset to ads client", &AdsClient::reset);
    none("getHeartBeat", "get heart beat to ads client", "get heart beat to ads client",
         &AdsClient::getHeartBeat);

    auto text = [&](const std::string& m, const std::string& stem, bool (AdsClient::*fn)(std::string&)) {
        t.push_back({m, Json::Value("en-" + m),
                     [fn, m](AdsClient* c) {
                         std::string s = "en-" + m;
                         return b((c->*fn)(s));
                     },
                     "true", "false", stem, line(stem)});
    };
    text("getFillStatus", "get fill status to ads client", &AdsClient::getFillStatus);
    text("startPlay", "start play to ads client", &AdsClient::startPlay);
    text("setCfgUrl", "set cfg url to ads client", &AdsClient::setCfgUrl);
    text("setLanguage", "set language to ads client", &AdsClient::setLanguage);
    text("setCountry", "set country to ads client", &AdsClient::setCountry);
    text("setDevType", "set dev type to ads client", &AdsClient::setDevType);
    text("setUsbPath", "set usb path to ads client", &AdsClient::setUsbPath);

    t.push_back({"setCurDuration", Json::Value(42), [](AdsClient* c) { return b(c->setCurDuration(42)); },
                 "true", "false", "set cur duration to ads client", line("set cur duration to ads client")});
    t.push_back({"setNode", Json::Value(7), [](AdsClient* c) { return b(c->setNode(7)); }, "true", "false",
                 "set node to ads client", line("set node to ads client")});

    auto flag = [&](const std::string& m, const std::string& linkStem, const std::string& sendStem,
                    bool (AdsClient::*fn)(bool)) {
        t.push_back({m, Json::Value(true), [fn](AdsClient* c) { return b((c->*fn)(true)); }, "true", "false",
                     linkStem, line(sendStem)});
    };
    flag("setJumpStatus", "set jump sts to ads client", "set jump sts to ads client",
         &AdsClient::setJumpStatus);
    flag("setInstallGuide", "set install guide to ads client", "set install guide to ads client",
         &AdsClient::setInstallGuide);
    flag("setPrivacy", "set privacy to ads client", "set privacy to ads client", &AdsClient::setPrivacy);
    flag("setFactory", "set factory to ads client", "set factory to ads client", &AdsClient::setFactory);
    flag("setShop", "set shop to ads client", "set shop to ads client", &AdsClient::setShop);
    flag("setHotel", "set hotel to ads client", "set hotel to ads client", &AdsClient::setHotel);
    flag("setDebug", "set debug to ads client", "set debug to ads client", &AdsClient::setDebug);
    flag("setNetWake", "set net wake to ads client", "set net wake to ads client", &AdsClient::setNetWake);
    flag("setNetSatus", "set net status to ads client", "set net status to ads client",
         &AdsClient::setNetSatus);
    flag("setWebUIPlayStatus", "set ui play sts to ads client", "set ui play sts to ads client",
         &AdsClient::setWebUIPlayStatus);
    flag("setDCOff", "set dc off to ads client", "set dc off s to ads client", &AdsClient::setDCOff);

    t.push_back({"getClickThrough", Json::Value(),
                 [](AdsClient* c) {
                     Json::Value out;
                     std::string answer = b(c->getClickThrough(out));
                     return answer + " " + compact(out);
                 },
                 R"(true {"ClickThrough":"http://ads.test/click","ClickTracking":"http://ads.test/track"})",
                 R"(false {"ClickThrough":"","ClickTracking":""})", "get click through to ads client",
                 line("get click through to ads client")});
    t.push_back({"getUserAgent", Json::Value(),
                 [](AdsClient* c) {
                     Json::Value out;
                     std::string answer = b(c->getUserAgent(out));
                     return answer + " " + compact(out);
                 },
                 R"(true {"ret":"AdsAgent/1.0"})", R"(false {"ret":""})", "get user agent to ads client",
                 line("get user agent to ads client")});
    return t;
}

// What one call printed on standard output.
std::string printed(const std::function<void()>& fn) {
    vyrtest::CaptureFd out(1);
    fn();
    return out.finish();
}

// What the client's threads did, in order: sleeps (recorded, never slept) and
// callback events. It outlives the client, whose event thread may still run
// while the process ends.
vyrtest::Recorder<std::string>& seen() {
    static auto* r = new vyrtest::Recorder<std::string>;
    return *r;
}
void recordSleep(uint64_t us) {
    seen().add("sleep " + std::to_string(us));
}
void onAdsEvent(int id, const Json::Value& data) {
    seen().add("event " + std::to_string(id) + " " + compact(data));
}

std::vector<std::string> sleepsSeen() {
    std::vector<std::string> out;
    for (const std::string& s : seen().values()) {
        if (s.rfind("sleep", 0) == 0) out.push_back(s);
    }
    return out;
}

class AdsClientTest : public ::testing::Test {
protected:
    void SetUp() override { vyrhost::setSleepHook(recordSleep); }
};

TEST_F(AdsClientTest, EveryMethodAgainstTheService) {
    vyrtest::FakeService ads;
    ASSERT_TRUE(ads.start("fake_ads_service", "zemios.ads"));
    AdsClient* c = AdsClient::getInstance();
    Json::Value expect(Json::arrayValue);
    for (const Row& r : rows()) {
        std::string out = printed([&] { EXPECT_EQ(r.op(c), r.ok) << r.method; });
        EXPECT_EQ(out, "") << r.method;
        Json::Value req(Json::objectValue);
        req["method"] = r.method;
        if (!r.param.isNull()) req["param"] = r.param;
        expect.append(req);
    }
    // A boolean setting answers the service's "ret", not the transport's result.
    EXPECT_FALSE(c->setPrivacy(false));
    Json::Value req(Json::objectValue);
    req["method"] = "setPrivacy";
    req["param"] = false;
    expect.append(req);
    EXPECT_EQ(ads.requests(), expect);
}

TEST_F(AdsClientTest, TransportFailuresAnswerTheFailureValue) {
    vyrtest::FakeService ads;
    ASSERT_TRUE(ads.start("fake_ads_service", "zemios.ads"));
    AdsClient* c = AdsClient::getInstance();
    ASSERT_TRUE(ads.setFail(true));
    for (const Row& r : rows()) {
        std::string out = printed([&] { EXPECT_EQ(r.op(c), r.fail) << r.method; });
        EXPECT_EQ(out, r.sendLine) << r.method;
    }
    // Members already in the caller's object stay beside the emptied ones.
    Json::Value out = object("keep", "me");
    EXPECT_FALSE(c->getClickThrough(out));
    EXPECT_EQ(out["keep"], "me");
    EXPECT_EQ(out["ClickThrough"], "");
}

TEST_F(AdsClientTest, ServiceAbsentEveryMethodFailsWithItsLinkLine) {
    std::string initOut = printed([] { AdsClient::getInstance(); });
    EXPECT_EQ(initOut, "\n=> create ads client link fail(init ipc error)\n");
    AdsClient* c = AdsClient::getInstance();
    for (const Row& r : rows()) {
        std::string out = printed([&] {
            std::string got = r.op(c);
            // The whole-reply getters leave the caller's object alone when there is no link.
            if (r.method == "getClickThrough" || r.method == "getUserAgent") {
                EXPECT_EQ(got, "false null") << r.method;
            } else {
                EXPECT_EQ(got, r.fail) << r.method;
            }
        });
        EXPECT_EQ(out, "\n=> ads client is not linked2\n\n=> " + r.linkStem + " fail(link error)\n")
            << r.method;
    }
}

TEST_F(AdsClientTest, ServiceAbsentLinkCheckRuns61Rounds100MsApart) {
    AdsClient* c = AdsClient::getInstance();
    seen().clear();
    std::string out = printed([&] { EXPECT_EQ(c->getPlayStatus(), -1); });
    EXPECT_EQ(out, "\n=> ads client is not linked2\n\n=> get play status to ads client fail(link error)\n");
    // 61 rounds, a wait after each but the last.
    EXPECT_EQ(sleepsSeen(), std::vector<std::string>(60, "sleep 100000"));
}

TEST_F(AdsClientTest, SecondInitIsRefused) {
    vyrtest::FakeService ads;
    ASSERT_TRUE(ads.start("fake_ads_service", "zemios.ads"));
    AdsClient* c = AdsClient::getInstance();
    bool again = true;
    std::string out = printed([&] { again = c->init(&AdsClient::clientData); });
    EXPECT_FALSE(again);
    EXPECT_EQ(out, "\n=> ads client is linked(inited)\n");
    EXPECT_EQ(c->getPlayStatus(), 3);
}

// A listener on the client's own link: events are delivered in order on one
// thread, so once it saw a marker every earlier event has been handled.
vyrtest::Recorder<int>& markers() {
    static auto* r = new vyrtest::Recorder<int>;
    return *r;
}
void onMarker(int id, const Json::Value&) {
    markers().add(id);
}

TEST_F(AdsClientTest, TypeOneEventsReachTheCallback) {
    vyrtest::FakeService ads;
    ASSERT_TRUE(ads.start("fake_ads_service", "zemios.ads"));
    AdsClient* c = AdsClient::getInstance();
    AdsClient::clientData.client->addEventListener(5, onMarker);

    // Without a callback the event is dropped.
    EXPECT_FALSE(c->eventCbQuorin(1, Json::Value()));
    ASSERT_TRUE(ads.raise(1, 4, object("k", "dropped")));
    ASSERT_TRUE(ads.raise(5, 1, Json::Value()));
    ASSERT_TRUE(markers().waitCount(1));

    ASSERT_TRUE(c->setCallback(onAdsEvent));
    ASSERT_TRUE(ads.raise(0, 6, object("k", "other type")));
    ASSERT_TRUE(ads.raise(1, 7, object("k", "v")));
    ASSERT_TRUE(ads.raise(5, 2, Json::Value()));
    ASSERT_TRUE(markers().waitCount(2));
    EXPECT_EQ(seen().values(), std::vector<std::string>{R"(event 7 {"k":"v"})"});
}

TEST_F(AdsClientTest, LostLinkReportsEvent8AndTheNextCallRelinks) {
    vyrtest::FakeService ads;
    ASSERT_TRUE(ads.start("fake_ads_service", "zemios.ads"));
    AdsClient* c = AdsClient::getInstance();
    ASSERT_TRUE(c->setCallback(onAdsEvent));

    vyrtest::CaptureFd out(1);
    ads.kill();
    ASSERT_TRUE(seen().waitFor([](const std::string& s) { return s.rfind("event 8", 0) == 0; }));
    EXPECT_EQ(seen().values(), (std::vector<std::string>{"sleep 2000000", "event 8 null"}));
    EXPECT_EQ(out.finish(), " adsServer onLinkDied,wait 2s then restart it !\n");

    vyrtest::FakeService again;
    ASSERT_TRUE(again.start("fake_ads_service", "zemios.ads"));
    EXPECT_EQ(c->getPlayStatus(), 3);
    Json::Value req(Json::objectValue);
    req["method"] = "getPlayStatus";
    Json::Value expect(Json::arrayValue);
    expect.append(req);
    EXPECT_EQ(again.requests(), expect);
}

}  // namespace
