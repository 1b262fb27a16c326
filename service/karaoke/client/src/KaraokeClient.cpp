#include "KaraokeClient.h"

#include "CommonIPCClient.h"
#include "QuorinLogger.h"

namespace quorin {
namespace service {

namespace {

namespace lg = quorin::utils::logger;

constexpr int kLogLevel = lg::kLevelInfo;
constexpr int kPlugEventType = 0;
const char kService[] = "zemios.karaoke";

std::shared_ptr<pemora::ipc::CommonIPCClient> g_client;

void logLine(const char* func, const std::string& text) {
    lg::getConsoleLogger().log(kLogLevel, lg::LogEntry("KaraokeClient", func).m(text));
}

}  // namespace

KaraokeClient& KaraokeClient::getInstance() {
    static KaraokeClient instance;
    return instance;
}

bool KaraokeClient::init(Callback callback, std::shared_ptr<pemora::ipc::CommonIPCEvtListener> listener) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (g_client && g_client->isLinked()) {
        logLine(__func__, "KaraokeClient already init");
        return true;
    }
    g_client = std::make_shared<pemora::ipc::CommonIPCClient>();
    if (!g_client->init(kService, listener)) {
        logLine(__func__, "init failed");
        return false;
    }
    if (callback != nullptr) {
        g_client->addEventListener(kPlugEventType, callback);
    }
    return true;
}

bool KaraokeClient::isLinked() {
    std::lock_guard<std::mutex> lock(mMutex);
    return g_client && g_client->isLinked();
}

bool KaraokeClient::call(const char* method, const Json::Value* param, Json::Value* reply) {
    if (!g_client) {
        return false;
    }
    if (!g_client->isLinked() && !g_client->relink()) {
        logLine(method, "relink failed");
        return false;
    }
    Json::Value request(Json::objectValue);
    request["method"] = method;
    if (param != nullptr) {
        request["param"] = *param;
    }
    return g_client->sendCmd(request, *reply);
}

bool KaraokeClient::callPlain(const char* method, const Json::Value* param) {
    std::lock_guard<std::mutex> lock(mMutex);
    Json::Value reply;
    return call(method, param, &reply);
}

// A reply of another type answers false, never throws.
bool KaraokeClient::callBool(const char* method) {
    std::lock_guard<std::mutex> lock(mMutex);
    Json::Value reply;
    return call(method, nullptr, &reply) && reply.isBool() && reply.asBool();
}

bool KaraokeClient::callInt(const char* method, int& out) {
    std::lock_guard<std::mutex> lock(mMutex);
    Json::Value reply;
    if (!call(method, nullptr, &reply) || !reply.isInt()) {
        return false;
    }
    out = reply.asInt();
    return true;
}

bool KaraokeClient::enable() {
    return callPlain("enable", nullptr);
}

bool KaraokeClient::disable() {
    return callPlain("disable", nullptr);
}

bool KaraokeClient::isEnable() {
    return callBool("isEnable");
}

bool KaraokeClient::suspend() {
    return callPlain("suspend", nullptr);
}

bool KaraokeClient::resume() {
    return callPlain("resume", nullptr);
}

bool KaraokeClient::getMicSoundEnable() {
    return callBool("getMicSoundEnable");
}

bool KaraokeClient::setMicSoundEnable(bool enable) {
    const Json::Value param(enable);
    return callPlain("setMicSoundEnable", &param);
}

bool KaraokeClient::getReverb(int& value) {
    return callInt("getReverb", value);
}

bool KaraokeClient::setReverb(int value) {
    const Json::Value param(value);
    return callPlain("setReverb", &param);
}

bool KaraokeClient::getMicVolume(int& volume) {
    return callInt("getMicVolume", volume);
}

bool KaraokeClient::setMicVolume(int volume) {
    const Json::Value param(volume);
    return callPlain("setMicVolume", &param);
}

bool KaraokeClient::getSoundEffect(SoundEffect& effect) {
    return callInt("getSoundEffect", effect);
}

bool KaraokeClient::setSoundEffect(SoundEffect effect) {
    const Json::Value param(effect);
    return callPlain("setSoundEffect", &param);
}

bool KaraokeClient::getMicPlugState() {
    return callBool("getMicPlugState");
}

}  // namespace service
}  // namespace quorin
