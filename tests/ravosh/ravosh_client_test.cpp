// ravosh::service::RavoshClient against a fake "zemios.Ravosh" in another
// process; each test runs in its own process (fresh static client).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorinLogger.h"
#include "RavoshClient.h"
#include "vyrtest/fake_ipc_service.h"
#include "vyrtest/wait.h"

using ravosh::service::MediaInfo;
using ravosh::service::RavoshClient;
namespace lg = quorin::utils::logger;

namespace {

// Outlive the client's event thread, which may run while the process ends.
vyrtest::Recorder<std::string>& logs() {
    static auto* r = new vyrtest::Recorder<std::string>;
    return *r;
}
vyrtest::Recorder<int>& events() {
    static auto* r = new vyrtest::Recorder<int>;
    return *r;
}
void onEvent(int id, const Json::Value&) {
    events().add(id);
}

Json::Value req(const char* method) {
    Json::Value r(Json::objectValue);
    r["method"] = method;
    return r;
}

class RavoshClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        lg::LoggerSinkManager::instance().setSink(
            [](int level, const std::string& line) { logs().add(std::to_string(level) + " " + line); });
    }
    void TearDown() override { lg::LoggerSinkManager::instance().setSink(nullptr); }

    size_t logsWith(const std::string& text) {
        size_t n = 0;
        for (const std::string& l : logs().values()) {
            if (l.find(text) != std::string::npos) ++n;
        }
        return n;
    }
};

TEST_F(RavoshClientTest, LinksOnceForTwoCalls) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    RavoshClient* c = RavoshClient::getInstance();
    std::string name;
    ASSERT_TRUE(c->getDeviceName(name));
    EXPECT_EQ(name, "Living Room TV");
    EXPECT_EQ(logsWith("Ravosh_ClientInit already init"), 0u);
    int duration = 0;
    ASSERT_TRUE(c->getDuration(duration));
    EXPECT_EQ(duration, 125);
    EXPECT_EQ(logsWith("Ravosh_ClientInit already init"), 1u);
    EXPECT_EQ(logsWith("10 "), logs().size());           // every line at level 10 ...
    EXPECT_EQ(logsWith("RavoshClient"), logs().size());  // ... under the client's tag
    Json::Value expect(Json::arrayValue);
    expect.append(req("getDeviceName"));
    expect.append(req("getDuration"));
    EXPECT_EQ(svc.requests(), expect);
}

TEST_F(RavoshClientTest, ServiceAbsentFailsAfterOneAttemptLeavingOutArguments) {
    RavoshClient* c = RavoshClient::getInstance();
    int duration = 77;
    EXPECT_FALSE(c->getDuration(duration));
    EXPECT_EQ(duration, 77);
    EXPECT_EQ(logsWith("Ravosh_ClientInit failed"), 1u);
    std::string name = "old";
    EXPECT_FALSE(c->getDeviceName(name));
    EXPECT_EQ(name, "old");
    MediaInfo info{"t", "n", "a", "b", "c", "u"};
    EXPECT_FALSE(c->getMediaInfo(info));
    EXPECT_EQ(info.mediaType, "t");
    EXPECT_EQ(info.url, "u");
    EXPECT_FALSE(c->playMediaUrlLoop());
    EXPECT_FALSE(c->setRavoshUiFlag(true));
    EXPECT_EQ(logsWith("Ravosh_ClientInit failed"), 5u);
}

TEST_F(RavoshClientTest, FailedCallLeavesOutArguments) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    ASSERT_TRUE(svc.setFail(true));
    RavoshClient* c = RavoshClient::getInstance();
    int duration = 77;
    EXPECT_FALSE(c->getDuration(duration));
    EXPECT_EQ(duration, 77);
    std::string name = "old";
    EXPECT_FALSE(c->getDeviceName(name));
    EXPECT_EQ(name, "old");
}

TEST_F(RavoshClientTest, MediaInfoFillsTypeNameAndUrl) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    RavoshClient* c = RavoshClient::getInstance();
    MediaInfo info{"", "", "keep1", "keep2", "keep3", ""};
    ASSERT_TRUE(c->getMediaInfo(info));
    EXPECT_EQ(info.mediaType, "video");
    EXPECT_EQ(info.mediaName, "Trailer");
    EXPECT_EQ(info.url, "http://media.test/trailer.mp4");
    EXPECT_EQ(info.extra1 + info.extra2 + info.extra3, "keep1keep2keep3");
    EXPECT_EQ(logsWith("getMediaInfo client enter"), 1u);

    EXPECT_TRUE(c->setRavoshUiFlag(true));
    EXPECT_EQ(logsWith("setRavoshUiFlag client enter"), 1u);
    EXPECT_TRUE(c->playMediaUrlLoop());
    Json::Value flag = req("setRavoshUiFlag");
    flag["param"] = true;
    Json::Value expect(Json::arrayValue);
    expect.append(req("getMediaInfo"));
    expect.append(flag);
    expect.append(req("playMediaUrlLoop"));
    EXPECT_EQ(svc.requests(), expect);
}

TEST_F(RavoshClientTest, TypeZeroEventsReachTheCallback) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    RavoshClient* c = RavoshClient::getInstance();
    c->Initcallback(onEvent);
    std::string name;
    ASSERT_TRUE(c->getDeviceName(name));
    // Events come in order on one thread: once 3 arrived, 9 was handled too.
    ASSERT_TRUE(svc.raise(1, 9, Json::Value()));
    ASSERT_TRUE(svc.raise(0, 3, Json::Value()));
    ASSERT_TRUE(events().waitCount(1));
    EXPECT_EQ(events().values(), std::vector<int>{3});
}

}  // namespace
