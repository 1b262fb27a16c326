// A process that took the media service's name and answers like a hostile
// peer: getCurrentMediaInfo gets the replies of hostile_media.h in turn, then
// a good one; resumePlay makes it send the hostile events to the connected
// callback from a thread of its own, then the last, good event. Prints
// "serving" once published.
#include <cstdio>
#include <mutex>
#include <thread>

#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>

#include "IQuorin.h"
#include "hostile_media.h"

namespace {

class HostileService : public android::BBinder {
public:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (code == media::ipc::QUORIN_CONNECT) {
            data.enforceInterface(media::ipc::IQuorin::descriptor);
            m_callback = media::ipc::ICallback::asInterface(data.readStrongBinder());
            reply->writeInt32(1);
        } else if (code == media::ipc::QUORIN_GET_CURRENT_MEDIA_INFO) {
            static const std::vector<std::string> replies = mediatest::hostileInfoReplies();
            const std::string text = m_next < replies.size() ? replies[m_next++] : mediatest::goodInfoReply();
            reply->writeInt32(1);
            reply->writeString8(text.data(), text.size());
        } else if (code == media::ipc::QUORIN_RESUME_PLAY) {
            android::sp<media::ipc::ICallback> cb = m_callback;
            std::thread([cb] {
                for (std::string text : mediatest::hostileEvents()) {
                    cb->eventCallback(media::CALLBACK_EVT_MEDIA, 1, text);
                }
                std::string last = mediatest::lastEvent();
                cb->eventCallback(media::CALLBACK_EVT_MEDIA, 2, last);
            }).detach();
            reply->writeInt32(0);
        } else {
            // Short replies: nothing but a status word, or nothing at all.
            if (code % 2 == 0) {
                reply->writeInt32(0);
            }
        }
        return 0;
    }

private:
    std::mutex m_mutex;
    android::sp<media::ipc::ICallback> m_callback;
    size_t m_next = 0;
};

}  // namespace

int main() {
    android::defaultServiceManager()->addService(android::String16("media.quorin"), new HostileService());
    std::printf("serving\n");
    std::fflush(stdout);
    android::IPCThreadState::self()->joinThreadPool(true);
    return 0;
}
