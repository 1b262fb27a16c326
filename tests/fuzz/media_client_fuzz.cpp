// The media client's readers of the media service's replies and events: every
// proxy call answered by a service that sends what it likes (the input as the
// raw reply, or as the media-information JSON behind a success word), and the
// input as the JSON of an event the service raises.
#include <cstddef>
#include <cstdint>
#include <string>

#include <binder/Binder.h>
#include <binder/Parcel.h>
#include <utils/String16.h>

#include "ICallback.h"
#include "IQuorin.h"
#include "MediaClient.h"

using namespace media::ipc;

namespace {

std::string g_reply;

class HostileService : public android::BBinder {
protected:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags) override {
        (void)data;
        (void)flags;
        if (code == QUORIN_GET_CURRENT_MEDIA_INFO) {
            reply->writeInt32(1);
            reply->writeString8(g_reply.data(), g_reply.size());
        } else {
            reply->setData(reinterpret_cast<const uint8_t*>(g_reply.data()), g_reply.size());
        }
        return 0;
    }
};

void readEvent(int id, Json::Value& value) {
    (void)id;
    Json::StreamWriterBuilder builder;
    (void)Json::writeString(builder, value);
}

void callEverything(IQuorin& q) {
    HX_MM_IMediaInfo info;
    for (int type : {HX_MediaType_movie, HX_MediaType_music, HX_MediaType_photo}) {
        (void)q.getCurrentMediaInfo(&info, static_cast<HX_MediaType>(type));
    }
    VYR_DISP_RATIO_E ratio;
    (void)q.getVideoDispRatio(&ratio);
    HX_MM_IndexNameParam param = {};
    (void)q.getMediaLang(&param, "audio");
    (void)q.getSubtitleName(&param);
    char codec[kCodecTextSize];
    (void)q.getAudioCodecType(codec, 0);
    int index = 0;
    (void)q.getCurMediaIndex(&index, "audio");
    bool enabled = false;
    (void)q.isSubtitleEnabled(&enabled);
    static char artist[kArtistTextSize];
    (void)q.getartist(artist);
    std::string date;
    (void)q.getImagDate(date);
    (void)q.getDuration();
    (void)q.getMediaState();
    (void)q.playerIsShowing();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static android::sp<android::BBinder> service = new HostileService();
    static android::sp<IQuorin> proxy = new BpQuorin(service);
    static android::sp<CallbackService> events = [] {
        android::sp<CallbackService> cb = new CallbackService();
        cb->addEventListener(media::CALLBACK_EVT_MEDIA, readEvent);
        return cb;
    }();
    g_reply.assign(reinterpret_cast<const char*>(data), size);
    callEverything(*proxy);

    android::Parcel event, reply;
    event.writeInterfaceToken(android::String16("media.callback"));
    event.writeInt32(media::CALLBACK_EVT_MEDIA);
    event.writeInt32(1);
    event.writeString8(g_reply.data(), g_reply.size());
    event.setDataPosition(0);
    (void)events->transact(1, event, &reply, 0);
    return 0;
}
