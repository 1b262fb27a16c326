#pragma once
// Client of the platform's main service: device, volume, sound output,
// USB disk, network and Bluetooth information, platform events, voice control
// and the AI assistant. Before init() every query answers false (volume 0).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include <json/json.h>

#include "QuorinTypes.h"

namespace pemora {
namespace ipc {

class CommonIPCClient;

class QuorinClient {
public:
    using EventFunc = void (*)(int id, Json::Value& data);

    // Name of the platform service the client links to.
    static const char* const kServiceName;

    static QuorinClient& getInstance();

    // True when linked to the platform service (callers retry on false).
    bool init();

    bool getDeviceInfo(DeviceInfo& info);
    int getVolume();  // 0..100; 0 when unknown
    bool getMuteState();
    bool getSoundOutputMode(SndOutputMode& mode);
    bool getUsbDiskPath(std::string& path);
    bool getNetInfo(NetInfo& info);
    bool getBtInfo(BtInfo& info);

    // `fn` gets (event id, data) for each platform event of `type`, on a
    // library thread; data is valid during the call. Listeners may be added
    // before init() and stay across a relink.
    bool addEventListener(CallbackEvtType type, EventFunc fn);
    bool addEventListener(int type, EventFunc fn);
    // For listeners whose id parameter is an enum of the caller's.
    template <typename E, typename = typename std::enable_if<std::is_enum<E>::value>::type>
    bool addEventListener(int type, void (*fn)(E, Json::Value&)) {
        if (fn == nullptr) {
            return false;
        }
        return addListener(type, reinterpret_cast<const void*>(fn),
                           [fn](int id, Json::Value& data) { fn(static_cast<E>(id), data); });
    }
    bool removeEventListener(CallbackEvtType type);
    bool removeEventListener(int type);

    bool startZenAI();
    // Passes the request on; `reply` holds the platform's answer ("ret").
    bool doVoiceControl(const Json::Value& request, Json::Value& reply);

private:
    QuorinClient();
    using Listener = std::function<void(int, Json::Value&)>;
    bool addListener(int type, const void* key, Listener fn);
    bool call(const char* method, const Json::Value& param, Json::Value& reply);
    template <typename Record>
    bool readRecord(const char* method, Record& record);
    void dispatch(int type, int id, const Json::Value& data);

    std::mutex m_mutex;  // link state
    std::shared_ptr<CommonIPCClient> m_client;
    bool m_inited = false;
    std::mutex m_listenerMutex;
    std::map<int, std::vector<std::pair<const void*, Listener>>> m_listeners;
};

}  // namespace ipc
}  // namespace pemora
