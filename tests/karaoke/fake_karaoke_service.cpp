// A fake "zemios.karaoke" for the client library and the console: fixed
// answers (see vyrtest/fake_ipc_service.h); "getSoundEffect" answers a text,
// as a service of another build might.
#include "vyrtest/fake_ipc_service.h"

int main() {
    vyrtest::FakeMethods methods;
    auto fixed = [&methods](const char* name, Json::Value answer) {
        methods.emplace_back(name, [answer](const Json::Value&) { return answer; });
    };
    for (const char* name : {"enable", "disable", "suspend", "resume", "setMicSoundEnable", "setReverb",
                             "setMicVolume", "setSoundEffect"}) {
        fixed(name, Json::Value());
    }
    fixed("isEnable", true);
    fixed("getMicSoundEnable", true);
    fixed("getMicPlugState", true);
    fixed("getReverb", -1);
    fixed("getMicVolume", 42);
    fixed("getSoundEffect", "2");
    return vyrtest::runFakeService("zemios.karaoke", methods);
}
