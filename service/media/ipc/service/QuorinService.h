#pragma once
// The media service object "media.quorin": the IQuorin operations on the
// outside players, one event queue per client process, and the image tasks
// that run 100 ms after their request on a runner of their own.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "ClientQueue.h"
#include "EventHandler.h"
#include "IQuorin.h"

namespace media {
namespace ipc {

struct ImageInfo {
    std::string uri;
    int animationDirection = 0;
    std::atomic<int> result{0};  // set by the task, read by the poster
};

class QuorinService : public BnQuorin, public android::IBinder::DeathRecipient {
public:
    static QuorinService* getInstance();

    // Publishes the service and starts the task runner; once.
    void init();
    // Raises one event to every connected client.
    void eventCallback(media::CallbackEvtType type, int id, const Json::Value& value);
    // The image task handler; empty until init.
    std::shared_ptr<OHOS::AppExecFwk::EventHandler> getTaskHandler();

    bool connect(const android::sp<ICallback>& cb) override;
    void disconnect() override;
    int getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type) override;
    int getDuration() override;
    int resumePlay() override;
    int pause() override;
    int setSpeed(double speed) override;
    int setVideoDispRatio(VYR_DISP_RATIO_E ratio) override;
    int getVideoDispRatio(VYR_DISP_RATIO_E* ratio) override;
    int setAudioTrackByIndex(int index) override;
    int getAudioCount() override;
    int getMediaLang(HX_MM_IndexNameParam* param, const char* lang) override;
    int getAudioCodecType(char* codec, int index) override;
    int getCurMediaIndex(int* index, const char* text) override;
    int setSubtitleTrackByIndex(int index) override;
    int getSubtitleCount() override;
    int getSubtitleName(HX_MM_IndexNameParam* param) override;
    int isSubtitleEnabled(bool* enabled) override;
    int seekTo(int position) override;
    int getartist(char* artist) override;
    int photosetRotate(int rotation) override;
    int startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) override;
    int stopPlaying(bool isImage, bool frameBufState) override;
    int release(bool isImage) override;
    int getImagDate(std::string& text) override;
    int getMediaState() override;
    bool playerIsShowing() override;

    void binderDied(const android::wp<android::IBinder>& who) override;

protected:
    QuorinService() = default;
    ~QuorinService() override;

private:
    static void doImagePlay(const std::shared_ptr<ImageInfo>& info);
    static void doImageStopPlay(const std::shared_ptr<ImageInfo>& info);

    // By process id: the connected clients, and the processes dropped while
    // their delivery thread is still inside a call to them.
    using ClientMap = std::map<int, std::unique_ptr<ClientQueue>>;
    // Unlinks and forgets a client (under the mutex); its death path too. The
    // entry stays while its thread is in a call; returns the next one.
    ClientMap::iterator dropLocked(ClientMap::iterator it);
    // Forgets the dropped processes whose thread has ended.
    void pruneLocked();

    std::mutex m_mutex;
    ClientMap m_clients;
    std::shared_ptr<OHOS::AppExecFwk::EventHandler> m_taskHandler;
};

}  // namespace ipc
}  // namespace media
