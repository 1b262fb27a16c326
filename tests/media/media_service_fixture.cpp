#include "media_service_fixture.h"

#include <gtest/gtest.h>

#include "CommonIPCClient.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/wait.h"
#include "vyrutils/vyr_base64.h"

#include <cstdlib>
#include <memory>

namespace mediatest {

const char* const kStartedLine = "[GAM Cmd] :vyrMPlayer,am,(null):started=vyrMPlayer";

namespace {
vyrtest::Recorder<ClientEvent> g_events;
}

bool startAppManager(vyrtest::ChildProcess& manager, const std::vector<std::string>& env) {
    return manager.start({vyrtest::builtProgram("appmgrd")}, env) && manager.waitForOutput("ready", 20000);
}

Json::Value gamCall(const std::string& method, const Json::Value& param) {
    auto c = std::make_shared<pemora::ipc::CommonIPCClient>();
    Json::Value req(Json::objectValue), reply;
    req["method"] = method;
    req["param"] = param;
    if (!c->init("gam") || !c->sendCmd(req, reply)) {
        return Json::Value("failed");
    }
    return reply;
}

bool sendCommand(const std::string& command) {
    Json::Value p(Json::objectValue);
    p["target"] = "vyrMPlayer";
    p["command"] = command;
    return gamCall("send", p) == Json::Value();
}

std::string recordLine(const std::string& target, const std::string& command, const std::string& param) {
    return "gam: vyrMPlayer -> " + target + ": " + command + " (" + param + ")";
}

bool startPlayer(vyrtest::ChildProcess& player, const std::string& argument,
                 const std::vector<std::string>& env) {
    std::vector<std::string> argv = {vyrtest::builtProgram("vyrMPlayer")};
    if (!argument.empty()) {
        argv.push_back(argument);
    }
    return player.start(argv, env) && player.waitForOutput(kStartedLine, 30000);
}

std::string base64(const std::string& text) {
    char* b = base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    std::string out = b != nullptr ? b : "";
    free(b);
    return out;
}

std::string MediaFiles::made(int fixture, const char* name, std::string* path) {
    if (path->empty()) {
        std::string p = m_dir.dir() + "/" + name, error;
        EXPECT_TRUE(vyrtest::media::makeFixture(static_cast<vyrtest::media::Fixture>(fixture), p, &error))
            << error;
        *path = p;
    }
    return *path;
}

std::string MediaFiles::ogg() {
    return made(static_cast<int>(vyrtest::media::Fixture::OggVorbis), "a.ogg", &m_ogg);
}

std::string MediaFiles::jpeg() {
    return made(static_cast<int>(vyrtest::media::Fixture::Jpeg), "a.jpg", &m_jpeg);
}

std::vector<ClientEvent> clientEvents() {
    return g_events.values();
}

void clearClientEvents() {
    g_events.clear();
}

size_t countClientEvents(const std::string& type) {
    size_t n = 0;
    for (const auto& e : g_events.values()) {
        n += e.type == type ? 1 : 0;
    }
    return n;
}

bool waitClientEvent(const std::string& type, size_t count, int timeoutMs) {
    return g_events.waitUntil(
        [&](const std::vector<ClientEvent>& events) {
            size_t n = 0;
            for (const auto& e : events) {
                n += e.type == type ? 1 : 0;
            }
            return n >= count;
        },
        timeoutMs);
}

void recordClientEvent(int id, Json::Value& value) {
    g_events.add({id, value.isObject() ? value["type"].asString() : std::string(), value.isNull()});
}

size_t countOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
        ++n;
    }
    return n;
}

}  // namespace mediatest
