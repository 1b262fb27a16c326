// Fake of the outside device-link service "zemios.Ravosh"; see
// vyrtest/fake_ipc_service.h.
#include "vyrtest/fake_ipc_service.h"

int main() {
    vyrtest::FakeMethods methods;
    methods.emplace_back("getDeviceName", [](const Json::Value&) {
        Json::Value r(Json::objectValue);
        r["devicename"] = "Living Room TV";
        return r;
    });
    methods.emplace_back("getMediaInfo", [](const Json::Value&) {
        Json::Value r(Json::objectValue);
        r["mediaType"] = "video";
        r["mediaName"] = "Trailer";
        r["url"] = "http://media.test/trailer.mp4";
        return r;
    });
    methods.emplace_back("getDuration", [](const Json::Value&) {
        Json::Value r(Json::objectValue);
        r["duration"] = 125;
        return r;
    });
    methods.emplace_back("playMediaUrlLoop",
                         [](const Json::Value&) { return Json::Value(Json::objectValue); });
    methods.emplace_back("setRavoshUiFlag",
                         [](const Json::Value&) { return Json::Value(Json::objectValue); });
    return vyrtest::runFakeService("zemios.Ravosh", methods);
}
