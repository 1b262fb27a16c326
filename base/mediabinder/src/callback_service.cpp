#include "MediaClient.h"

#include "MediaJson.h"
#include "media_ipc_log.h"

namespace media {
namespace ipc {

bool CallbackService::addEventListener(media::CallbackEvtType type, MediaEventFunction function) {
    PEMORA_ENTER();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_listeners.count(type) != 0) {
        PEMORA_LOG("Warning", "Duplicate evt type: %d\n", static_cast<int>(type));
        PEMORA_LEAVE();
        return false;
    }
    m_listeners[type] = function;
    PEMORA_LEAVE();
    return true;
}

bool CallbackService::removeEventListener(media::CallbackEvtType type) {
    PEMORA_ENTER();
    std::lock_guard<std::mutex> lock(m_mutex);
    bool removed = m_listeners.erase(type) > 0;
    PEMORA_LEAVE();
    return removed;
}

void CallbackService::eventCallback(media::CallbackEvtType type, int id, std::string& json) {
    PEMORA_ENTER();
    PEMORA_LOG("Info", "eventCallback evtType: %d, evtId: %d\n", static_cast<int>(type), id);
    Json::Value value;
    // The service sends objects only; anything else is not passed on.
    if (!json.empty() && (!parsePeerJson(json, &value, true) || !value.isObject())) {
        PEMORA_LEAVE();
        return;
    }
    MediaEventFunction function = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_listeners.find(type);
        if (it == m_listeners.end()) {
            PEMORA_LEAVE();
            return;
        }
        function = it->second;
    }
    if (function != nullptr) {
        // A listener reading a field of a type it did not expect throws; that
        // must not end the binder thread and with it the application.
        try {
            function(id, value);
        } catch (const Json::Exception& e) {
            PEMORA_LOG("Warning", "event %d not handled: %s\n", id, e.what());
        }
    }
    PEMORA_LEAVE();
}

android::status_t CallbackService::onTransact(uint32_t code, const android::Parcel& data,
                                              android::Parcel* reply, uint32_t flags) {
    if (code == CALLBACK_LINK_ENDED) {
        if (!data.checkInterface(this)) {
            return -1;
        }
        MediaClient::getInstance()->onLinkEnded(this);
        return 0;
    }
    return BnCallback::onTransact(code, data, reply, flags);
}

}  // namespace ipc
}  // namespace media
