#include "RavoshClient.h"

#include <memory>

#include "CommonIPCClient.h"
#include "QuorinLogger.h"

namespace ravosh {
namespace service {

namespace {

namespace lg = quorin::utils::logger;

const std::string TAG = "RavoshClient";
constexpr int kLogLevel = 10;
constexpr int kEventType = 0;
constexpr const char* kService = "zemios.Ravosh";

std::shared_ptr<pemora::ipc::CommonIPCClient> g_client;

void logLine(const char* func, const std::string& text) {
    lg::getConsoleLogger().log(kLogLevel, lg::LogEntry(TAG, func).m(text));
}

// Reply members of another type read as empty, never throw.
std::string member(const Json::Value& reply, const char* key) {
    if (!reply.isObject() || !reply[key].isConvertibleTo(Json::stringValue)) {
        return "";
    }
    return reply[key].asString();
}

}  // namespace

RavoshClient* RavoshClient::getInstance() {
    static RavoshClient instance;
    return &instance;
}

void RavoshClient::Initcallback(Callback callback) {
    m_callback = callback;
}

bool RavoshClient::ClientInit(Callback callback) {
    if (g_client && g_client->isLinked()) {
        logLine(__func__, "Ravosh_ClientInit already init");
        return true;
    }
    g_client = std::make_shared<pemora::ipc::CommonIPCClient>();
    if (!g_client->init(kService)) {
        logLine(__func__, "Ravosh_ClientInit failed");
        return false;
    }
    if (callback != nullptr) {
        g_client->addEventListener(kEventType, callback);
    }
    return true;
}

bool RavoshClient::send(const char* method, const Json::Value* param, Json::Value* reply) {
    if (!ClientInit(m_callback)) {
        return false;
    }
    Json::Value request(Json::objectValue);
    request["method"] = method;
    if (param != nullptr) {
        request["param"] = *param;
    }
    return g_client->sendCmd(request, *reply);
}

bool RavoshClient::getDeviceName(std::string& name) {
    Json::Value reply;
    if (!send("getDeviceName", nullptr, &reply)) {
        return false;
    }
    name = member(reply, "devicename");
    return true;
}

bool RavoshClient::getMediaInfo(MediaInfo& info) {
    logLine(__func__, "getMediaInfo client enter");
    Json::Value reply;
    if (!send("getMediaInfo", nullptr, &reply)) {
        return false;
    }
    info.mediaType = member(reply, "mediaType");
    info.mediaName = member(reply, "mediaName");
    info.url = member(reply, "url");
    return true;
}

bool RavoshClient::getDuration(int& duration) {
    Json::Value reply;
    if (!send("getDuration", nullptr, &reply)) {
        return false;
    }
    const Json::Value& d = reply.isObject() ? reply["duration"] : Json::Value::nullSingleton();
    duration = d.isConvertibleTo(Json::intValue) ? d.asInt() : 0;
    return true;
}

bool RavoshClient::playMediaUrlLoop() {
    Json::Value reply;
    return send("playMediaUrlLoop", nullptr, &reply);
}

bool RavoshClient::setRavoshUiFlag(bool flag) {
    logLine(__func__, "setRavoshUiFlag client enter");
    Json::Value param(flag);
    Json::Value reply;
    return send("setRavoshUiFlag", &param, &reply);
}

}  // namespace service
}  // namespace ravosh
