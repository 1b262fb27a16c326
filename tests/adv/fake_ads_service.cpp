// Fake of the outside ads service "zemios.ads": every method the client
// sends, answered from a small table; see vyrtest/fake_ipc_service.h.
#include "vyrtest/fake_ipc_service.h"

namespace {

Json::Value ret(const Json::Value& v) {
    Json::Value r(Json::objectValue);
    r["ret"] = v;
    return r;
}

}  // namespace

int main() {
    vyrtest::FakeMethods methods;
    auto empty = [](const Json::Value&) { return Json::Value(Json::objectValue); };
    auto yes = [](const Json::Value&) { return ret(true); };
    auto echo = [](const Json::Value& p) { return ret(p); };
    for (const char* m : {"postRequest", "deleteMedia", "AdsSkip", "AdsClick", "AdsUnmute", "AdsJumpError",
                          "AdsPlayCompleted", "reportThirdParty", "CurrentlyPlayingAD", "updataSysInfo"}) {
        methods.emplace_back(m, empty);
    }
    for (const char* m :
         {"AdsPlayAbort", "getSkipStatus", "stopPlay", "GetWebUIPlayStatus", "DCOn", "DCOff", "getDCOff",
          "reset", "getHeartBeat", "getFillStatus", "startPlay", "setCfgUrl", "setLanguage", "setCountry",
          "setDevType", "setUsbPath", "setCurDuration", "setNode"}) {
        methods.emplace_back(m, yes);
    }
    // Boolean settings answer what they were sent, so a test sees both the
    // parameter and the answer travel.
    for (const char* m :
         {"setJumpStatus", "setInstallGuide", "setPrivacy", "setFactory", "setShop", "setHotel", "setDebug",
          "setNetWake", "setNetSatus", "setWebUIPlayStatus", "setDCOff"}) {
        methods.emplace_back(m, echo);
    }
    methods.emplace_back("getTrigDelay", [](const Json::Value&) { return ret(250); });
    methods.emplace_back("getPlayStatus", [](const Json::Value&) { return ret(3); });
    methods.emplace_back("getClickThrough", [](const Json::Value&) {
        Json::Value r(Json::objectValue);
        r["ClickThrough"] = "http://ads.test/click";
        r["ClickTracking"] = "http://ads.test/track";
        return r;
    });
    methods.emplace_back("getUserAgent", [](const Json::Value&) { return ret("AdsAgent/1.0"); });
    return vyrtest::runFakeService("zemios.ads", methods);
}
