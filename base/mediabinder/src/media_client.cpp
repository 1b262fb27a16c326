#include "MediaClient.h"

#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>

#include "media_ipc_log.h"
#include "vyrhost/sleep_seam.h"

namespace media {
namespace ipc {

namespace {

constexpr int kLookupRetries = 6;
constexpr uint32_t kRetrySleepMs = 500;

// Library-wide state. The pointers are only copied under this lock, so a
// forwarding call never races the death notice that drops the proxy. Never
// destroyed: a death notice or event on a binder thread may still run while
// the host process exits.
struct LibraryState {
    std::mutex lock;
    android::sp<IQuorin> proxy;
    android::sp<CallbackService> callback;
};
LibraryState& g_state = *new LibraryState;
std::mutex& g_stateMutex = g_state.lock;
android::sp<IQuorin>& g_proxy = g_state.proxy;
android::sp<CallbackService>& g_callback = g_state.callback;

android::sp<IQuorin> proxy() {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    return g_proxy;
}

android::sp<CallbackService> callbackObject() {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    return g_callback;
}

}  // namespace

void IpcDeathRecipient::binderDied(const android::wp<android::IBinder>& who) {
    android::sp<android::IBinder> binder = who.promote();
    if (binder == nullptr) {
        return;
    }
    binder->unlinkToDeath(this, nullptr, 0, nullptr);
    m_client->onLinkDied();
}

MediaClient* MediaClient::getInstance() {
    // Never destroyed, for the same reason as the library's state.
    static MediaClient* instance = new MediaClient();
    return instance;
}

android::sp<android::IBinder> MediaClient::lookUp(const char* caller) {
    android::sp<android::IServiceManager> sm = android::defaultServiceManager();
    android::sp<android::IBinder> binder = sm->getService(android::String16("media.quorin"));
    for (int retry = 0; binder == nullptr && retry < kLookupRetries; ++retry) {
        vyrhost::consoleLog(stdout, "pemora", "Info", nullptr, caller, __LINE__,
                            "can't get Quorin service\n\n");
        binder = sm->getService(android::String16("media.quorin"));
        vyrhost::sleepMs(kRetrySleepMs);
    }
    if (binder == nullptr) {
        vyrhost::consoleLog(stdout, "pemora", "Error", nullptr, caller, __LINE__,
                            "get Quorin service null\n");
    }
    return binder;
}

bool MediaClient::link(const android::sp<android::IBinder>& binder) {
    m_impl = std::make_shared<MediaClientImpl>();
    m_impl->recipient = new IpcDeathRecipient(this);
    // A service that ended after the lookup would leave the client linked for good.
    if (binder->linkToDeath(m_impl->recipient, nullptr, 0) != android::NO_ERROR) {
        PEMORA_LOG("Error", "Quorin service ended before the link\n");
        return false;
    }
    android::sp<IQuorin> service = IQuorin::asInterface(binder);
    android::sp<CallbackService> cb = new CallbackService();
    android::ProcessState::self()->startThreadPool();
    if (!service->connect(cb)) {
        PEMORA_LOG("Error", "Quorin service refused the connection\n");
        binder->unlinkToDeath(m_impl->recipient, nullptr, 0, nullptr);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        g_proxy = service;
        g_callback = cb;
    }
    m_linked = true;
    return true;
}

int MediaClient::init(std::shared_ptr<MediaEvtListener> listener) {
    PEMORA_ENTER();
    if (proxy() != nullptr) {
        PEMORA_LEAVE();
        return 0;
    }
    android::sp<android::IBinder> binder = lookUp(__func__);
    if (binder == nullptr) {
        PEMORA_LEAVE();
        return 0;
    }
    // Under the mutex, so that a death notice arriving meanwhile is applied after the link.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (listener) {
        m_listener = listener;
    }
    int result = link(binder) ? 1 : 0;
    PEMORA_LEAVE();
    return result;
}

bool MediaClient::relink() {
    PEMORA_ENTER();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_linked) {
        PEMORA_LEAVE();
        return false;
    }
    android::sp<android::IBinder> binder = lookUp(__func__);
    if (binder == nullptr) {
        PEMORA_LEAVE();
        return false;
    }
    bool result = link(binder);
    PEMORA_LEAVE();
    return result;
}

bool MediaClient::uninit() {
    PEMORA_ENTER();
    std::lock_guard<std::mutex> lock(m_mutex);
    android::sp<IQuorin> service;
    {
        std::lock_guard<std::mutex> state(g_stateMutex);
        service = g_proxy;
        g_proxy = nullptr;
    }
    bool result = false;
    if (service != nullptr) {
        service->disconnect();
        m_linked = false;
        result = true;
    }
    PEMORA_LEAVE();
    return result;
}

void MediaClient::onLinkDied() {
    PEMORA_ENTER();
    std::shared_ptr<MediaEvtListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        {
            std::lock_guard<std::mutex> state(g_stateMutex);
            g_proxy = nullptr;
        }
        m_linked = false;
        listener = m_listener;
    }
    if (listener) {
        listener->onLinkDied(this);
    }
    PEMORA_LEAVE();
}

void MediaClient::onLinkEnded(CallbackService* from) {
    PEMORA_ENTER();
    std::shared_ptr<MediaEvtListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        android::sp<IQuorin> service;
        {
            std::lock_guard<std::mutex> state(g_stateMutex);
            if (g_callback.get() != from || g_proxy == nullptr) {
                PEMORA_LEAVE();
                return;
            }
            service = g_proxy;
            g_proxy = nullptr;
        }
        // Told once: the service's death later is no second end of this link.
        if (m_impl && m_impl->recipient != nullptr) {
            android::IInterface::asBinder(service)->unlinkToDeath(m_impl->recipient, nullptr, 0, nullptr);
        }
        m_linked = false;
        listener = m_listener;
    }
    PEMORA_LOG("Warning", "Quorin service dropped this client\n");
    if (listener) {
        listener->onLinkDied(this);
    }
    PEMORA_LEAVE();
}

bool MediaClient::addEventListener(media::CallbackEvtType type, MediaEventFunction function) {
    android::sp<CallbackService> cb = callbackObject();
    return cb != nullptr && cb->addEventListener(type, function);
}

bool MediaClient::removeEventListener(media::CallbackEvtType type) {
    android::sp<CallbackService> cb = callbackObject();
    return cb != nullptr && cb->removeEventListener(type);
}

// Without a proxy each call answers `none` and sends nothing.
#define MEDIA_FORWARD(none, call)           \
    PEMORA_ENTER();                         \
    android::sp<IQuorin> service = proxy(); \
    if (service == nullptr) {               \
        return none;                        \
    }                                       \
    auto result = service->call;            \
    PEMORA_LEAVE();                         \
    return result

int MediaClient::Media_getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type) {
    MEDIA_FORWARD(0, getCurrentMediaInfo(info, type));
}
int MediaClient::Media_getDuration() {
    MEDIA_FORWARD(-1, getDuration());
}
int MediaClient::Media_resumePlay() {
    MEDIA_FORWARD(-1, resumePlay());
}
int MediaClient::Media_pause() {
    MEDIA_FORWARD(-1, pause());
}
int MediaClient::Media_setSpeed(double speed) {
    MEDIA_FORWARD(-1, setSpeed(speed));
}
int MediaClient::Media_setVideoDispRatio(VYR_DISP_RATIO_E ratio) {
    MEDIA_FORWARD(-1, setVideoDispRatio(ratio));
}
int MediaClient::Media_getVideoDispRatio(VYR_DISP_RATIO_E* ratio) {
    MEDIA_FORWARD(-1, getVideoDispRatio(ratio));
}
int MediaClient::Media_setAudioTrackByIndex(int index) {
    MEDIA_FORWARD(-1, setAudioTrackByIndex(index));
}
int MediaClient::Media_getAudioCount() {
    MEDIA_FORWARD(-1, getAudioCount());
}
int MediaClient::Media_getMediaLang(HX_MM_IndexNameParam* param, const char* lang) {
    MEDIA_FORWARD(-1, getMediaLang(param, lang));
}
int MediaClient::Media_getAudioCodecType(char* codec, int index) {
    MEDIA_FORWARD(-1, getAudioCodecType(codec, index));
}
int MediaClient::Media_getCurMediaIndex(int* index, const char* text) {
    MEDIA_FORWARD(-1, getCurMediaIndex(index, text));
}
int MediaClient::Media_setSubtitleTrackByIndex(int index) {
    MEDIA_FORWARD(-1, setSubtitleTrackByIndex(index));
}
int MediaClient::Media_getSubtitleCount() {
    MEDIA_FORWARD(-1, getSubtitleCount());
}
int MediaClient::Media_getSubtitleName(HX_MM_IndexNameParam* param) {
    MEDIA_FORWARD(-1, getSubtitleName(param));
}
int MediaClient::Media_isSubtitleEnabled(bool* enabled) {
    MEDIA_FORWARD(-1, isSubtitleEnabled(enabled));
}
int MediaClient::Media_seekTo(int position) {
    MEDIA_FORWARD(-1, seekTo(position));
}
int MediaClient::Media_getartist(char* artist) {
    MEDIA_FORWARD(-1, getartist(artist));
}
int MediaClient::Media_photosetRotate(int rotation) {
    MEDIA_FORWARD(-1, photosetRotate(rotation));
}
int MediaClient::Media_startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) {
    MEDIA_FORWARD(-1, startPlaying(uri, isImage, startTime, animationDirection));
}
int MediaClient::Media_stopPlaying(bool isImage, bool frameBufState) {
    MEDIA_FORWARD(-1, stopPlaying(isImage, frameBufState));
}
int MediaClient::Media_release(bool isImage) {
    MEDIA_FORWARD(-1, release(isImage));
}
int MediaClient::Media_getImagDate(std::string& text) {
    MEDIA_FORWARD(-1, getImagDate(text));
}
int MediaClient::Media_getMediaState() {
    MEDIA_FORWARD(-1, getMediaState());
}
bool MediaClient::Media_playerIsShowing() {
    MEDIA_FORWARD(false, playerIsShowing());
}

}  // namespace ipc
}  // namespace media
