#include "QuorinClient.h"

#include <algorithm>

#include "CommonIPCClient.h"
#include "QuorinRecords.h"
#include "vyrhost/console_log.h"

#define QC_LOGW(...) \
    ::vyrhost::consoleLog(stderr, "QuorinClient", "Warning", nullptr, __func__, __LINE__, __VA_ARGS__)

namespace pemora {
namespace ipc {

namespace {
// Event types the platform raises; each is forwarded to this process's listeners.
const int kEventTypes[] = {CB_EVT_TYPE_STBMGR, CB_EVT_TYPE_NETWORK,    CB_EVT_TYPE_USB,
                           CB_EVT_TYPE_VOLUME, CB_EVT_TYPE_SND_OUTPUT, CB_EVT_TYPE_BT};
}  // namespace

const char* const QuorinClient::kServiceName = "quorin.platform";

QuorinClient& QuorinClient::getInstance() {
    static QuorinClient* client = new QuorinClient();  // used by library threads until exit
    return *client;
}

QuorinClient::QuorinClient() : m_client(std::make_shared<CommonIPCClient>()) {
    for (int type : kEventTypes) {
        m_client->addEventHandler(
            type, [this, type](int id, const Json::Value& data) { dispatch(type, id, data); });
    }
}

bool QuorinClient::init() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_inited && m_client->isLinked()) {
        return true;
    }
    if (!m_client->init(kServiceName)) {
        return false;
    }
    m_inited = true;
    return true;
}

bool QuorinClient::call(const char* method, const Json::Value& param, Json::Value& reply) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_inited) {
            return false;
        }
        // The platform may have restarted: one relink per call.
        if (!m_client->isLinked() && !m_client->relink()) {
            QC_LOGW("platform service %s not reachable (%s)\n", kServiceName, method);
            return false;
        }
    }
    Json::Value request(Json::objectValue);
    request["method"] = method;
    if (!param.isNull()) {
        request["param"] = param;
    }
    return m_client->sendCmd(request, reply);
}

template <typename Record>
bool QuorinClient::readRecord(const char* method, Record& record) {
    Json::Value reply;
    if (!call(method, Json::Value(), reply) || !reply.isObject()) {
        return false;
    }
    fromJson(reply, record);
    return true;
}

bool QuorinClient::getDeviceInfo(DeviceInfo& info) {
    return readRecord("getDeviceInfo", info);
}

int QuorinClient::getVolume() {
    Json::Value reply;
    if (!call("getVolume", Json::Value(), reply) || !reply.isInt()) {
        return 0;
    }
    return std::min(100, std::max(0, reply.asInt()));
}

bool QuorinClient::getMuteState() {
    Json::Value reply;
    return call("getMuteState", Json::Value(), reply) && reply.isBool() && reply.asBool();
}

bool QuorinClient::getSoundOutputMode(SndOutputMode& mode) {
    Json::Value reply;
    if (!call("getSoundOutputMode", Json::Value(), reply) || !reply.isInt()) {
        return false;
    }
    // Only the outputs the enum names; anything else would be an invalid mode.
    const int value = reply.asInt();
    if (value < SPEAKER || value > LINEOUT) {
        QC_LOGW("platform answered sound output %d, not a known output\n", value);
        return false;
    }
    mode = static_cast<SndOutputMode>(value);
    return true;
}

bool QuorinClient::getUsbDiskPath(std::string& path) {
    Json::Value reply;
    if (!call("getUsbDiskPath", Json::Value(), reply) || !reply.isString()) {
        return false;
    }
    path = reply.asString();
    return true;
}

bool QuorinClient::getNetInfo(NetInfo& info) {
    return readRecord("getNetInfo", info);
}

bool QuorinClient::getBtInfo(BtInfo& info) {
    return readRecord("getBtInfo", info);
}

bool QuorinClient::startZenAI() {
    Json::Value reply;
    return call("startZenAI", Json::Value(), reply);
}

bool QuorinClient::doVoiceControl(const Json::Value& request, Json::Value& reply) {
    Json::Value param = request.isNull() ? Json::Value(Json::objectValue) : request;
    // Callers look up "ret" in the reply, which throws on anything but an
    // object: such an answer is a failure and leaves the reply alone.
    Json::Value answer;
    bool ok = call("doVoiceControl", param, answer);
    if (!answer.isObject()) {
        if (!answer.isNull()) {
            QC_LOGW("platform's voice-control answer is not an object\n");
        }
        return false;
    }
    reply = std::move(answer);
    return ok;
}

bool QuorinClient::addEventListener(CallbackEvtType type, EventFunc fn) {
    return addEventListener(static_cast<int>(type), fn);
}

bool QuorinClient::addEventListener(int type, EventFunc fn) {
    if (fn == nullptr) {
        return false;
    }
    return addListener(type, reinterpret_cast<const void*>(fn),
                       [fn](int id, Json::Value& data) { fn(id, data); });
}

bool QuorinClient::addListener(int type, const void* key, Listener fn) {
    if (std::find(std::begin(kEventTypes), std::end(kEventTypes), type) == std::end(kEventTypes)) {
        QC_LOGW("no platform events of type %d\n", type);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    auto& list = m_listeners[type];
    for (const auto& l : list) {
        if (l.first == key) {
            return true;
        }
    }
    list.emplace_back(key, std::move(fn));
    return true;
}

bool QuorinClient::removeEventListener(CallbackEvtType type) {
    return removeEventListener(static_cast<int>(type));
}

bool QuorinClient::removeEventListener(int type) {
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    return m_listeners.erase(type) > 0;
}

void QuorinClient::dispatch(int type, int id, const Json::Value& data) {
    // The id of a sound-output event is the new output; listeners take it as the enum.
    if (type == CB_EVT_TYPE_SND_OUTPUT && (id < SPEAKER || id > LINEOUT)) {
        QC_LOGW("sound output event with unknown output %d, dropped\n", id);
        return;
    }
    std::vector<Listener> fns;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        auto it = m_listeners.find(type);
        if (it == m_listeners.end()) {
            return;
        }
        for (const auto& l : it->second) {
            fns.push_back(l.second);
        }
    }
    for (auto& fn : fns) {
        Json::Value copy = data;  // listeners take a mutable value
        fn(id, copy);
    }
}

}  // namespace ipc
}  // namespace pemora
