#include "QuorinService.h"

#include <cstring>
#include <iterator>
#include <vector>

#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <log/log.h>

#include "Compositor.h"
#include "ImagePlayer.h"
#include "MediaPlayer.h"
#include "media_ipc_log.h"
#include "mp_globals.h"
#include "vyrhost/env_setting.h"

namespace media {
namespace ipc {

namespace {
constexpr int64_t kImageTaskDelayMs = 100;
// A client that has not answered one event for this long is dropped as if dead.
constexpr int64_t kClientTimeoutMs = 3000;
// Events waiting for one client; more are not kept for a client that slow.
constexpr size_t kClientQueueEvents = 256;
// Client processes with a delivery thread, connected or dropped while that
// thread is still in a call to them (a client that never answers holds one
// until it answers or ends). Past it new clients are refused.
constexpr int kMaxClients = 32;
constexpr int kImageTaskPriority = 1;
const char* const kStartTask = "startPlaying";
const char* const kStopTask = "stopPlaying";
}  // namespace

QuorinService* QuorinService::getInstance() {
    static android::sp<QuorinService> instance(new QuorinService());
    return instance.get();
}

QuorinService::~QuorinService() {
    __android_log_print(2, nullptr, "QuorinService destroyed");
}

void QuorinService::init() {
    __android_log_print(2, nullptr, "QuorinService init");
    android::defaultServiceManager()->addService(android::String16("media.quorin"), this, false);
    auto runner = OHOS::AppExecFwk::EventRunner::Create(true);
    auto handler = std::make_shared<OHOS::AppExecFwk::EventHandler>(runner);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_taskHandler = handler;
    }
    runner->Run();
}

std::shared_ptr<OHOS::AppExecFwk::EventHandler> QuorinService::getTaskHandler() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_taskHandler;
}

bool QuorinService::connect(const android::sp<ICallback>& cb) {
    VYRMEDIA_ENTER();
    int pid = android::IPCThreadState::self()->getCallingPid();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (cb == nullptr) {
        VYRMEDIA_LOG("Warning", "No callback from %d\n", pid);
        VYRMEDIA_LEAVE();
        return false;
    }
    pruneLocked();
    auto it = m_clients.find(pid);
    if (it != m_clients.end() && it->second->attached()) {
        VYRMEDIA_LOG("Warning", "Duplicate call from %d\n", pid);
        VYRMEDIA_LEAVE();
        return false;
    }
    const long long cap = vyrhost::envSetting("VYR_MEDIA_MAX_CLIENTS", kMaxClients, 1, 4096);
    if (it == m_clients.end() && static_cast<long long>(m_clients.size()) >= cap) {
        VYRMEDIA_LOG("Warning", "client %d refused: %zu clients hold a delivery thread\n", pid,
                     m_clients.size());
        VYRMEDIA_LEAVE();
        return false;
    }
    android::sp<android::IBinder> binder = android::IInterface::asBinder(cb);
    // A client gone before the link would never be forgotten. (A callback of
    // this process has no death of its own to watch.)
    if (binder->localBinder() == nullptr && binder->linkToDeath(this, nullptr, 0) != android::NO_ERROR) {
        VYRMEDIA_LOG("Warning", "client %d gone before its link: refused\n", pid);
        VYRMEDIA_LEAVE();
        return false;
    }
    if (it == m_clients.end()) {
        it = m_clients.emplace(pid, std::make_unique<ClientQueue>(pid, kClientQueueEvents)).first;
    }
    if (!it->second->attach(cb)) {
        binder->unlinkToDeath(this, nullptr, 0, nullptr);
        if (!it->second->busy()) {
            m_clients.erase(it);
        }
        VYRMEDIA_LEAVE();
        return false;
    }
    VYRMEDIA_LEAVE();
    return true;
}

void QuorinService::disconnect() {
    VYRMEDIA_ENTER();
    int pid = android::IPCThreadState::self()->getCallingPid();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_clients.find(pid);
    if (it != m_clients.end() && it->second->attached()) {
        dropLocked(it);
    }
    VYRMEDIA_LEAVE();
}

QuorinService::ClientMap::iterator QuorinService::dropLocked(ClientMap::iterator it) {
    android::sp<ICallback> cb = it->second->callback();
    if (cb != nullptr) {
        android::IInterface::asBinder(cb)->unlinkToDeath(this, nullptr, 0, nullptr);
    }
    if (it->second->detach()) {
        return std::next(it);
    }
    return m_clients.erase(it);
}

void QuorinService::pruneLocked() {
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (!it->second->attached() && !it->second->busy()) {
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
}

void QuorinService::binderDied(const android::wp<android::IBinder>& who) {
    VYRMEDIA_ENTER();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        android::sp<ICallback> cb = it->second->callback();
        if (cb != nullptr && android::IInterface::asBinder(cb).get() == who.unsafe_get()) {
            dropLocked(it);
            break;
        }
    }
    VYRMEDIA_LEAVE();
}

void QuorinService::eventCallback(media::CallbackEvtType type, int id, const Json::Value& value) {
    VYRMEDIA_ENTER();
    std::string text;
    if (value != Json::Value::nullRef) {
        Json::StreamWriterBuilder builder;
        text = Json::writeString(builder, value);
    }
    // Each client's own thread delivers, so a listener may call back into the
    // service and a client that never answers holds up nobody else.
    const int64_t boundMs =
        vyrhost::envSetting("VYR_MEDIA_CLIENT_TIMEOUT_MS", kClientTimeoutMs, 1, 3600 * 1000);
    std::vector<android::sp<ICallback>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if (!it->second->attached()) {
                ++it;
            } else if (it->second->stalled(boundMs) || !it->second->push(type, id, text)) {
                VYRMEDIA_LOG("Warning", "client %d does not take its events: dropped\n", it->first);
                dropped.push_back(it->second->callback());
                it = dropLocked(it);
            } else {
                ++it;
            }
        }
    }
    // Told outside the lock, one-way: the client may call back in at once.
    for (const auto& cb : dropped) {
        sendLinkEnded(cb);
    }
    VYRMEDIA_LEAVE();
}

int QuorinService::getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType) {
    MediaPlayer::Instance()->getMediaInfo(info);
    return 1;
}

int QuorinService::getDuration() {
    return MediaPlayer::Instance()->getDuration();
}

int QuorinService::resumePlay() {
    return MediaPlayer::Instance()->resume();
}

int QuorinService::pause() {
    return MediaPlayer::Instance()->pause();
}

int QuorinService::setSpeed(double speed) {
    return MediaPlayer::Instance()->setPlaySpeed(speed);
}

int QuorinService::setVideoDispRatio(VYR_DISP_RATIO_E ratio) {
    return MediaPlayer::Instance()->setVideoDispRatio(ratio);
}

int QuorinService::getVideoDispRatio(VYR_DISP_RATIO_E* ratio) {
    return MediaPlayer::Instance()->getVideoDispRatio(ratio);
}

int QuorinService::setAudioTrackByIndex(int index) {
    return MediaPlayer::Instance()->setAudioTrackByIndex(index);
}

int QuorinService::getAudioCount() {
    return MediaPlayer::Instance()->getAudioCount();
}

int QuorinService::getMediaLang(HX_MM_IndexNameParam* param, const char* lang) {
    return MediaPlayer::Instance()->getMediaLang(param, lang);
}

int QuorinService::getAudioCodecType(char* codec, int index) {
    return MediaPlayer::Instance()->getAudioCodecType(codec, index);
}

int QuorinService::getCurMediaIndex(int* index, const char* text) {
    return MediaPlayer::Instance()->getCurMediaIndex(index, text);
}

int QuorinService::setSubtitleTrackByIndex(int index) {
    return MediaPlayer::Instance()->setSubtitleTrackByIndex(index);
}

int QuorinService::getSubtitleCount() {
    return MediaPlayer::Instance()->getSubtitleCount();
}

int QuorinService::getSubtitleName(HX_MM_IndexNameParam* param) {
    return MediaPlayer::Instance()->getSubtitleName(param);
}

int QuorinService::isSubtitleEnabled(bool* enabled) {
    return MediaPlayer::Instance()->isSubtitleEnabled(enabled);
}

int QuorinService::seekTo(int position) {
    return MediaPlayer::Instance()->seekTo(position);
}

int QuorinService::getImagDate(std::string& text) {
    return MediaPlayer::Instance()->getImagDate(text);
}

int QuorinService::getartist(char* artist) {
    // Taken in one step: the player may set a new one at any time.
    char* text = MediaPlayer::Instance()->artist.exchange(nullptr);
    if (text == nullptr) {
        return -1;
    }
    VYRMEDIA_LOG("Debug", "MediaPlayer::Instance()->artist =%s\n", text);
    std::snprintf(artist, kArtistTextSize, "%s", text);
    delete[] text;
    return 0;
}

int QuorinService::photosetRotate(int rotation) {
    ImagePlayer::Instance()->setRotate(rotation);
    return 0;
}

int QuorinService::getMediaState() {
    int state = MediaPlayer::Instance()->isPlaying();
    if (state < 0) {
        state = ImagePlayer::Instance()->isPlaying();
    }
    return state;
}

bool QuorinService::playerIsShowing() {
    // The image state as a number: squeezed into a bool it could never exceed 1.
    int image = ImagePlayer::Instance()->isPlaying() & 0xff;
    int av = MediaPlayer::Instance()->getPlayState();
    VYRMEDIA_LOG("Debug", "state_image:%d, state_av:%d\n", image, av);
    return image > 1 || av > 1;
}

int QuorinService::release(bool isImage) {
    int rc = isImage ? ImagePlayer::Instance()->release() : MediaPlayer::Instance()->release();
    bExit = true;
    return rc;
}

int QuorinService::startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) {
    if (!isImage) {
        MediaPlayer* mp = MediaPlayer::Instance();
        mp->initCheck();
        mp->runMainloop();
        mp->setDataSource(uri, nullptr);
        if (startTime > 0) {
            MediaPlayer::m_time = startTime;
        }
        return mp->prepare();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto info = std::make_shared<ImageInfo>();
    info->uri = uri != nullptr ? uri : "";
    info->animationDirection = animationDirection;
    if (m_taskHandler) {
        m_taskHandler->RemoveTask(kStartTask);
        m_taskHandler->PostTask([info] { doImagePlay(info); }, kStartTask, kImageTaskDelayMs,
                                kImageTaskPriority);
    }
    return info->result;
}

int QuorinService::stopPlaying(bool isImage, bool frameBufState) {
    VYRMEDIA_ENTER();
    if (!isImage) {
        MediaPlayer::Instance()->stop();
        return MediaPlayer::Instance()->reset();
    }
    ImagePlayer::Instance()->setFrameBufState(frameBufState);
    if (frameBufState) {
        setAnimationStopped(true);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto info = std::make_shared<ImageInfo>();
    if (m_taskHandler) {
        m_taskHandler->RemoveTask(kStartTask);
        m_taskHandler->RemoveTask(kStopTask);
        m_taskHandler->PostTask([info] { doImageStopPlay(info); }, kStopTask, kImageTaskDelayMs,
                                kImageTaskPriority);
    }
    return info->result;
}

void QuorinService::doImagePlay(const std::shared_ptr<ImageInfo>& info) {
    ImagePlayer* ip = ImagePlayer::Instance();
    ip->setImageAnimationDirction(info->animationDirection);
    ip->initImage();
    int rc = ip->setDataSource(info->uri);
    if (rc != 0) {
        VYRMEDIA_LOG("Info", "setDataSource fail=\r\n\n");
        info->result = rc;
        return;
    }
    ip->prepare();
    rc = ip->runMainloop();
    if (rc == 0) {
        VYRMEDIA_LOG("Info", "runMainloop success=\r\n\n");
    } else {
        VYRMEDIA_LOG("Info", "runMainloop fail=\r\n\n");
    }
    info->result = rc;
}

void QuorinService::doImageStopPlay(const std::shared_ptr<ImageInfo>& info) {
    ImagePlayer::Instance()->stop();
    info->result = ImagePlayer::Instance()->reset();
}

}  // namespace ipc
}  // namespace media
