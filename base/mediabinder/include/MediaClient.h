#pragma once
// The media client library: finds "media.quorin", hands it a callback object
// for events, and forwards the Media_ operations to it. One instance per
// process (getInstance).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "ICallback.h"
#include "IQuorin.h"

namespace media {
namespace ipc {

class MediaClient;

// The application's listener; onLinkDied runs on a binder thread when the
// service dies, or when it drops this client for not taking its events.
class MediaEvtListener {
public:
    virtual void onLinkDied(MediaClient* client) { (void)client; }
    virtual ~MediaEvtListener() = default;
};

// An application's event function: the event id and its JSON value (null for an empty text).
using MediaEventFunction = void (*)(int id, Json::Value& value);

// Receives the service's events and hands each to the function of its type.
class CallbackService : public BnCallback {
public:
    CallbackService() = default;
    // False when the type has a function already (the first one stays).
    bool addEventListener(media::CallbackEvtType type, MediaEventFunction function);
    bool removeEventListener(media::CallbackEvtType type);
    void eventCallback(media::CallbackEvtType type, int id, std::string& json) override;
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags = 0) override;

private:
    std::mutex m_mutex;
    std::map<media::CallbackEvtType, MediaEventFunction> m_listeners;
};

class IpcDeathRecipient : public android::IBinder::DeathRecipient {
public:
    explicit IpcDeathRecipient(MediaClient* client) : m_client(client) {}
    void binderDied(const android::wp<android::IBinder>& who) override;

private:
    MediaClient* const m_client;
};

class MediaClient {
public:
    struct MediaClientImpl {
        android::sp<IpcDeathRecipient> recipient;
    };

    static MediaClient* getInstance();

    // 1 when connected; 0 when the service was not found, ended before the
    // link or refused it, or a proxy exists already.
    int init(std::shared_ptr<MediaEvtListener> listener);
    bool relink();
    bool uninit();
    bool isLinked() { return m_linked.load(); }
    // Called by the death recipient.
    void onLinkDied();
    // Called by the callback object `from` when the service says it dropped it;
    // a word for an earlier link changes nothing.
    void onLinkEnded(CallbackService* from);
    // False before init.
    bool addEventListener(media::CallbackEvtType type, MediaEventFunction function);
    bool removeEventListener(media::CallbackEvtType type);

    int Media_getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type);
    int Media_getDuration();
    int Media_resumePlay();
    int Media_pause();
    int Media_setSpeed(double speed);
    int Media_setVideoDispRatio(VYR_DISP_RATIO_E ratio);
    int Media_getVideoDispRatio(VYR_DISP_RATIO_E* ratio);
    int Media_setAudioTrackByIndex(int index);
    int Media_getAudioCount();
    int Media_getMediaLang(HX_MM_IndexNameParam* param, const char* lang);
    int Media_getAudioCodecType(char* codec, int index);
    int Media_getCurMediaIndex(int* index, const char* text);
    int Media_setSubtitleTrackByIndex(int index);
    int Media_getSubtitleCount();
    int Media_getSubtitleName(HX_MM_IndexNameParam* param);
    int Media_isSubtitleEnabled(bool* enabled);
    int Media_seekTo(int position);
    int Media_getartist(char* artist);
    int Media_photosetRotate(int rotation);
    int Media_startPlaying(const char* uri, bool isImage, int startTime, int animationDirection);
    int Media_stopPlaying(bool isImage, bool frameBufState);
    int Media_release(bool isImage);
    int Media_getImagDate(std::string& text);
    int Media_getMediaState();
    bool Media_playerIsShowing();

private:
    MediaClient() = default;
    // Looks "media.quorin" up with the retries (logged as `caller`'s); null when it stays absent.
    android::sp<android::IBinder> lookUp(const char* caller);
    // Death link, proxy, callback object, connect, thread pool (under the
    // mutex); false, and not linked, when the service is gone or refuses.
    bool link(const android::sp<android::IBinder>& binder);

    std::mutex m_mutex;
    std::shared_ptr<MediaEvtListener> m_listener;
    std::shared_ptr<MediaClientImpl> m_impl;
    std::atomic<bool> m_linked{false};
};

}  // namespace ipc
}  // namespace media
