#include "ICallback.h"

#include "media_ipc_log.h"

namespace media {
namespace ipc {

IMPLEMENT_META_INTERFACE(Callback, "media.callback")

BpCallback::BpCallback(const android::sp<android::IBinder>& remote) : BpInterface<ICallback>(remote) {}

void BpCallback::eventCallback(media::CallbackEvtType type, int id, std::string& json) {
    PEMORA_LOG("Debug", "eventCallback\n");
    android::Parcel data, reply;
    data.writeInterfaceToken(ICallback::getInterfaceDescriptor());
    data.writeInt32(static_cast<int32_t>(type));
    data.writeInt32(id);
    data.writeString8(json.data(), json.size());
    remote()->transact(CALLBACK_EVENT, data, &reply, 0);
}

void sendLinkEnded(const android::sp<ICallback>& cb) {
    if (cb == nullptr) {
        return;
    }
    android::Parcel data;
    data.writeInterfaceToken(ICallback::descriptor);
    android::IInterface::asBinder(cb)->transact(CALLBACK_LINK_ENDED, data, nullptr,
                                                android::IBinder::FLAG_ONEWAY);
}

android::status_t BnCallback::onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                         uint32_t flags) {
    PEMORA_LOG("Debug", "BnCallback onTransact code: %d\n", static_cast<int>(code));
    if (!data.checkInterface(this)) {
        return -1;
    }
    if (code != CALLBACK_EVENT) {
        return android::BBinder::onTransact(code, data, reply, flags);
    }
    auto type = static_cast<media::CallbackEvtType>(data.readInt32());
    int id = data.readInt32();
    android::String8 text = data.readString8();
    std::string json(text.c_str(), text.size());
    eventCallback(type, id, json);
    return 0;
}

}  // namespace ipc
}  // namespace media
