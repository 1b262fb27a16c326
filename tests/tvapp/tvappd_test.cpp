// tvappd between a "DLNA" service of the test's own and quorinplatformd: the
// volume requests it applies to the platform, the ones it refuses, and a
// renderer that goes away and comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "IpcService.h"
#include "QuorinClient.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {

using pemora::ipc::CommonIPCClient;
using pemora::ipc::IpcService;

vyrtest::Recorder<Json::Value> g_platformEvents;
void onPlatformVolume(int id, const Json::Value& data) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["data"] = data;
    g_platformEvents.add(e);
}

class TvApp : public ::testing::Test {
protected:
    void SetUp() override {
        g_platformEvents.clear();
        m_root.write("/data/quorin/platform.json", "{\"volume\": 30}");
        ASSERT_TRUE(m_platform.start({vyrtest::builtProgram("quorinplatformd")}));
        ASSERT_TRUE(m_platform.waitForOutput("ready")) << m_platform.output();
        m_watch = std::make_shared<CommonIPCClient>();
        ASSERT_TRUE(m_watch->init(pemora::ipc::QuorinClient::kServiceName));
        m_watch->addEventListener(pemora::ipc::CB_EVT_TYPE_VOLUME, onPlatformVolume);
        startDlna();
        ASSERT_TRUE(m_app.start({vyrtest::builtProgram("tvappd")}));
        ASSERT_TRUE(m_app.waitForOutput("ready\n")) << m_app.output();
    }

    void TearDown() override {
        EXPECT_EQ(0, m_app.stop()) << m_app.output();
        m_watch.reset();
    }

    void startDlna() {
        m_dlna.reset(new IpcService);
        ASSERT_TRUE(m_dlna->setName("DLNA"));
        ASSERT_TRUE(m_dlna->start());
    }

    int platformVolume() {
        Json::Value request(Json::objectValue), reply;
        request["method"] = "getState";
        return m_watch->sendCmd(request, reply) && reply["volume"].isInt() ? reply["volume"].asInt() : -1;
    }

    // Raises a renderer volume request and waits for tvappd's line about it.
    void request(const Json::Value& data, const std::string& line) {
        size_t seen = m_app.output().size();
        m_dlna->raiseEvent(0, 6, data);
        ASSERT_TRUE(m_app.waitForOutputWhere([&](const std::string& out) {
            return out.find(line, seen) != std::string::npos;
        })) << m_app.output();
    }

    vyrtest::TempRoot m_root;
    vyrtest::ChildProcess m_platform;
    vyrtest::ChildProcess m_app;
    std::shared_ptr<CommonIPCClient> m_watch;
    std::unique_ptr<IpcService> m_dlna;
};

Json::Value volume(const Json::Value& v) {
    Json::Value d(Json::objectValue);
    d["volume"] = v;
    return d;
}

TEST_F(TvApp, VolumeRequestSetsThePlatformVolumeAndRaisesItsEvent) {
    request(volume(37), "tvappd: volume 37 applied\n");
    EXPECT_EQ(37, platformVolume());
    ASSERT_TRUE(g_platformEvents.waitCount(1));
    EXPECT_EQ(pemora::ipc::VOLUME_CHANGE, g_platformEvents.values()[0]["id"].asInt());
    // Other renderer events are not the application's to apply.
    m_dlna->raiseEvent(0, 2, Json::Value());
    m_dlna->raiseEvent(0, 3, volume(90));
    request(volume(0), "tvappd: volume 0 applied\n");
    EXPECT_EQ(0, platformVolume());
    ASSERT_TRUE(g_platformEvents.waitCount(2));
    EXPECT_EQ(0, g_platformEvents.values()[1]["data"]["volume"].asInt());
}

TEST_F(TvApp, RequestsWithoutAVolumeOf0To100AreIgnored) {
    const Json::Value bad[] = {volume(101),    volume(-1),    volume("37"),
                               volume(37.5),   Json::Value(), Json::Value(Json::arrayValue),
                               Json::Value(37)};
    for (const Json::Value& data : bad) {
        request(data, "ignored\n");
    }
    EXPECT_EQ(30, platformVolume());
    // Still serving, and nothing was raised for the refused ones.
    request(volume(100), "tvappd: volume 100 applied\n");
    ASSERT_TRUE(g_platformEvents.waitCount(1));
    EXPECT_EQ(100, g_platformEvents.values()[0]["data"]["volume"].asInt());
}

TEST_F(TvApp, FollowsTheRendererAgainAfterItRestarts) {
    m_dlna.reset();
    ASSERT_TRUE(m_app.waitForOutput("tvappd: link to DLNA lost, relinking\n")) << m_app.output();
    startDlna();
    ASSERT_TRUE(m_app.waitForOutput("tvappd: following DLNA again\n")) << m_app.output();
    request(volume(55), "tvappd: volume 55 applied\n");
    EXPECT_EQ(55, platformVolume());
}

}  // namespace
