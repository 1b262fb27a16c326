#include "AdsClient.h"

#include <cstdio>
#include <new>
#include <string>

#include "vyrhost/sleep_seam.h"

namespace clientAds {

namespace {

constexpr const char* kService = "zemios.ads";
constexpr int kEventType = 1;
constexpr int kLinkRounds = 61;
constexpr unsigned kLinkRoundMs = 100;

void line(const std::string& text) {
    std::puts(("\n=> " + text).c_str());
    std::fflush(stdout);
}

void failLine(const char* stem, const char* what) {
    line(std::string(stem) + " fail(" + what + ")");
}

// A reply member of the wrong type answers the failure value, never throws.
bool retBool(const Json::Value& reply) {
    if (!reply.isObject() || !reply["ret"].isConvertibleTo(Json::booleanValue)) {
        return false;
    }
    return reply["ret"].asBool();
}

int retInt(const Json::Value& reply) {
    if (!reply.isObject() || !reply["ret"].isConvertibleTo(Json::intValue)) {
        return -1;
    }
    return reply["ret"].asInt();
}

}  // namespace

_ADS_CLIENT_DATA AdsClient::clientData;

AdsClient* AdsClient::getInstance() {
    static AdsClient instance;
    return &instance;
}

AdsClient::AdsClient() {
    init(&clientData);
}

AdsClient::~AdsClient() {
    deinit(&clientData);
}

bool AdsClient::init(_ADS_CLIENT_DATA* data) {
    std::lock_guard<std::mutex> lock(data->mutex);
    if (data->client) {
        line("ads client is linked(inited)");
        return false;
    }
    std::shared_ptr<AdsIpcEventListener> listener;
    try {
        data->client = std::make_shared<pemora::ipc::CommonIPCClient>();
        listener = std::make_shared<AdsIpcEventListener>();
    } catch (const std::bad_alloc&) {
        line("create ads client link fail(make shared memory error)");
        return false;
    } catch (...) {
        line("create ads client link fail(make shared other error)");
        return false;
    }
    if (!data->client->init(kService, listener)) {
        line("create ads client link fail(init ipc error)");
        return false;
    }
    data->client->addEventListener(kEventType, adsClintCallback);
    return isLinked(data);
}

bool AdsClient::deinit(_ADS_CLIENT_DATA*) {
    return true;
}

bool AdsClient::isLinked(_ADS_CLIENT_DATA* data) {
    if (!data->client) {
        line("ads client is not linked1");
        return false;
    }
    for (int round = 1; round <= kLinkRounds; ++round) {
        if (data->client->isLinked()) {
            return true;
        }
        data->client->relink();
        if (round < kLinkRounds) {
            vyrhost::sleepMs(kLinkRoundMs);
        }
    }
    line("ads client is not linked2");
    return false;
}

bool AdsClient::setCallback(AdsCallback callback) {
    std::lock_guard<std::mutex> lock(clientData.mutex);
    clientData.callback = callback;
    return true;
}

bool AdsClient::eventCbQuorin(int id, const Json::Value& data) {
    std::lock_guard<std::mutex> lock(clientData.mutex);
    if (clientData.callback == nullptr) {
        return false;
    }
    clientData.callback(id, data);
    return true;
}

void adsClintCallback(int id, const Json::Value& data) {
    AdsClient::getInstance()->eventCbQuorin(id, data);
}

AdsClient::CallResult AdsClient::call(const char* method, const Json::Value* param, const char* linkStem,
                                      const char* sendStem, bool report, Json::Value* reply) {
    std::lock_guard<std::mutex> lock(clientData.mutex);
    if (!isLinked(&clientData)) {
        failLine(linkStem, "link error");
        return kLinkError;
    }
    Json::Value request(Json::objectValue);
    request["method"] = method;
    if (param != nullptr) {
        request["param"] = *param;
    }
    if (!clientData.client->sendCmd(request, *reply)) {
        failLine(sendStem, report ? "send client cmd error" : "send cmd error");
        return kSendError;
    }
    return kAnswered;
}

bool AdsClient::report(const char* method, const Json::Value& value, const char* stem) {
    Json::Value reply;
    return call(method, &value, stem, stem, true, &reply) == kAnswered;
}

bool AdsClient::askBool(const char* method, const Json::Value* param, const char* linkStem,
                        const char* sendStem) {
    Json::Value reply;
    return call(method, param, linkStem, sendStem, false, &reply) == kAnswered && retBool(reply);
}

bool AdsClient::askBool(const char* method, const Json::Value* param, const char* stem) {
    return askBool(method, param, stem, stem);
}

bool AdsClient::askBool(const char* method, const Json::Value& param, const char* stem) {
    return askBool(method, &param, stem, stem);
}

bool AdsClient::askBool(const char* method, const Json::Value& param, const char* linkStem,
                        const char* sendStem) {
    return askBool(method, &param, linkStem, sendStem);
}

int AdsClient::askInt(const char* method, const Json::Value* param, const char* stem) {
    Json::Value reply;
    return call(method, param, stem, stem, false, &reply) == kAnswered ? retInt(reply) : -1;
}

// Reports: the answer is the transport's.
bool AdsClient::postRequest(const Json::Value& v) {
    return report("postRequest", v, "post request to ads client");
}
bool AdsClient::deleteMedia(const Json::Value& v) {
    return report("deleteMedia", v, "delete media to ads client");
}
bool AdsClient::AdsSkip(const Json::Value& v) {
    return report("AdsSkip", v, "AdsSkip to ads client");
}
bool AdsClient::AdsClick(const Json::Value& v) {
    return report("AdsClick", v, "AdsClick to ads client");
}
bool AdsClient::AdsUnmute(const Json::Value& v) {
    return report("AdsUnmute", v, "AdsUnmute to ads client");
}
bool AdsClient::AdsJumpError(const Json::Value& v) {
    return report("AdsJumpError", v, "AdsJumpError to ads client");
}
bool AdsClient::AdsPlayCompleted(const Json::Value& v) {
    return report("AdsPlayCompleted", v, "AdsPlayCompleted to ads client");
}
bool AdsClient::reportThirdParty(const Json::Value& v) {
    return report("reportThirdParty", v, "report third paty to ads client");
}
// These two have no stem of their own: the method name stands in.
bool AdsClient::CurrentlyPlayingAD(const Json::Value& v) {
    return report("CurrentlyPlayingAD", v, "CurrentlyPlayingAD");
}
bool AdsClient::updataSysInfo(const Json::Value& v) {
    return report("updataSysInfo", v, "updataSysInfo");
}

bool AdsClient::abortPlay(const Json::Value& v) {
    return askBool("AdsPlayAbort", &v, "abort play to ads client");
}
int AdsClient::getTrigDelay(const Json::Value& v) {
    return askInt("getTrigDelay", &v, "get trig delay to ads client");
}
int AdsClient::getPlayStatus() {
    return askInt("getPlayStatus", nullptr, "get play status to ads client");
}
bool AdsClient::getSkipStatus() {
    return askBool("getSkipStatus", nullptr, "get skip status to ads client");
}
bool AdsClient::stopPlay() {
    return askBool("stopPlay", nullptr, "stop play to ads client");
}
bool AdsClient::GetWebUIPlayStatus() {
    return askBool("GetWebUIPlayStatus", nullptr, "get ui play sts to ads client");
}
bool AdsClient::DCOn() {
    return askBool("DCOn", nullptr, "dc on ads client");
}
bool AdsClient::DCOff() {
    return askBool("DCOff", nullptr, "dc off ads client");
}
bool AdsClient::getDCOff() {
    return askBool("getDCOff", nullptr, "get dc off to ads client", "get dc off s to ads client");
}
bool AdsClient::reset() {
    return askBool("reset", nullptr, "reset to ads client");
}
bool AdsClient::getHeartBeat() {
    return askBool("getHeartBeat", nullptr, "get heart beat to ads client");
}

bool AdsClient::getFillStatus(std::string& s) {
    return askBool("getFillStatus", Json::Value(s), "get fill status to ads client");
}
bool AdsClient::startPlay(std::string& s) {
    return askBool("startPlay", Json::Value(s), "start play to ads client");
}
bool AdsClient::setCfgUrl(std::string& s) {
    return askBool("setCfgUrl", Json::Value(s), "set cfg url to ads client");
}
bool AdsClient::setLanguage(std::string& s) {
    return askBool("setLanguage", Json::Value(s), "set language to ads client");
}
bool AdsClient::setCountry(std::string& s) {
    return askBool("setCountry", Json::Value(s), "set country to ads client");
}
bool AdsClient::setDevType(std::string& s) {
    return askBool("setDevType", Json::Value(s), "set dev type to ads client");
}
bool AdsClient::setUsbPath(std::string& s) {
    return askBool("setUsbPath", Json::Value(s), "set usb path to ads client");
}

bool AdsClient::setCurDuration(int v) {
    return askBool("setCurDuration", Json::Value(v), "set cur duration to ads client");
}
bool AdsClient::setNode(int v) {
    return askBool("setNode", Json::Value(v), "set node to ads client");
}

bool AdsClient::setJumpStatus(bool v) {
    return askBool("setJumpStatus", Json::Value(v), "set jump sts to ads client");
}
bool AdsClient::setInstallGuide(bool v) {
    return askBool("setInstallGuide", Json::Value(v), "set install guide to ads client");
}
bool AdsClient::setPrivacy(bool v) {
    return askBool("setPrivacy", Json::Value(v), "set privacy to ads client");
}
bool AdsClient::setFactory(bool v) {
    return askBool("setFactory", Json::Value(v), "set factory to ads client");
}
bool AdsClient::setShop(bool v) {
    return askBool("setShop", Json::Value(v), "set shop to ads client");
}
bool AdsClient::setHotel(bool v) {
    return askBool("setHotel", Json::Value(v), "set hotel to ads client");
}
bool AdsClient::setDebug(bool v) {
    return askBool("setDebug", Json::Value(v), "set debug to ads client");
}
bool AdsClient::setNetWake(bool v) {
    return askBool("setNetWake", Json::Value(v), "set net wake to ads client");
}
bool AdsClient::setNetSatus(bool v) {
    return askBool("setNetSatus", Json::Value(v), "set net status to ads client");
}
bool AdsClient::setWebUIPlayStatus(bool v) {
    return askBool("setWebUIPlayStatus", Json::Value(v), "set ui play sts to ads client");
}
bool AdsClient::setDCOff(bool v) {
    return askBool("setDCOff", Json::Value(v), "set dc off to ads client", "set dc off s to ads client");
}

// After a failed call these answer objects with empty members, so callers can
// read them without checking.
bool AdsClient::getClickThrough(Json::Value& out) {
    const char* stem = "get click through to ads client";
    Json::Value reply;
    CallResult r = call("getClickThrough", nullptr, stem, stem, false, &reply);
    if (r == kAnswered) {
        out = reply;
        return true;
    }
    if (r == kSendError) {
        if (!out.isObject()) {
            out = Json::Value(Json::objectValue);
        }
        out["ClickThrough"] = "";
        out["ClickTracking"] = "";
    }
    return false;
}

bool AdsClient::getUserAgent(Json::Value& out) {
    const char* stem = "get user agent to ads client";
    Json::Value reply;
    CallResult r = call("getUserAgent", nullptr, stem, stem, false, &reply);
    if (r == kAnswered) {
        out = reply;
        return true;
    }
    if (r == kSendError) {
        if (!out.isObject()) {
            out = Json::Value(Json::objectValue);
        }
        out["ret"] = "";
    }
    return false;
}

}  // namespace clientAds
