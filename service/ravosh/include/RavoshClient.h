#pragma once
// Client of the device-link service "zemios.Ravosh". It takes no lock: call it
// from one thread at a time. Events of type 0 reach the callback on the IPC
// library's thread.
#include <string>

#include <json/json.h>

namespace ravosh {
namespace service {

struct MediaInfo {
    std::string mediaType;
    std::string mediaName;
    // Not set by this client.
    std::string extra1;
    std::string extra2;
    std::string extra3;
    std::string url;
};

class RavoshClient {
public:
    using Callback = void (*)(int, const Json::Value&);

    static RavoshClient* getInstance();

    // Takes effect at the next link.
    void Initcallback(Callback callback);
    // Links unless already linked; registers `callback` for events of type 0.
    bool ClientInit(Callback callback);

    // Each links first (with the stored callback) and answers sendCmd's result;
    // out arguments stay as they were when the call fails.
    bool getDeviceName(std::string& name);
    bool getMediaInfo(MediaInfo& info);
    bool getDuration(int& duration);
    bool playMediaUrlLoop();
    bool setRavoshUiFlag(bool flag);

private:
    RavoshClient() = default;
    bool send(const char* method, const Json::Value* param, Json::Value* reply);

    Callback m_callback = nullptr;
};

}  // namespace service
}  // namespace ravosh
