#pragma once
// Configuration texts for the engine's tests: a complete global file and an
// effect list that tests then break in one place.
#include <functional>
#include <memory>
#include <string>

#include <json/json.h>

#include "vyrtest/process.h"

struct cJSON;

namespace pemora {
namespace ipc {
class CommonIPCClient;
}
}  // namespace pemora

namespace karaoke_test {

// A global configuration with every required key; `edit` may change it first.
std::string globalConfigJson(const std::function<void(cJSON* root)>& edit = {});
// An effect list of `count` entries named "fx0", "fx1", ... (echo gain = index).
std::string effectListJson(int count, const std::function<void(cJSON* list)>& edit = {});
// `plain` wrapped in the engine's enciphered envelope.
std::string envelopeOf(const std::string& plain);

// Replaces member `key` of `obj` with `item` (adds it when missing).
void setMember(cJSON* obj, const char* key, cJSON* item);

// The stand-in platform service in a child process (state under the current
// VYR_ROOT), with the process's platform client linked to it.
class PlatformStandIn {
public:
    PlatformStandIn();
    ~PlatformStandIn();
    // Starts the service and links the platform client; false on failure.
    bool start();
    // The sound output the platform reports: a SndOutputMode value, or a
    // value that is not one (null) for a failed answer.
    bool setSoundOutput(const Json::Value& mode);
    // Members merged into the service's state ("volume", "mute", "usbDiskPath" ...).
    bool setState(const Json::Value& members);
    // A platform event of `type` with `id`, as the platform raises it.
    bool raiseEvent(int type, int id, const Json::Value& data = Json::Value(Json::objectValue));

private:
    bool control(const char* method, const Json::Value& param);

    vyrtest::ChildProcess m_child;
    std::shared_ptr<pemora::ipc::CommonIPCClient> m_control;
};

}  // namespace karaoke_test
