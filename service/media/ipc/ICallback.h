#pragma once
// The clients' event interface "media.callback": the service calls it with
// (type, id, JSON text) for every media event, and tells a client it has
// dropped with one last one-way transaction.
#include <string>

#include <binder/IInterface.h>
#include <binder/Parcel.h>

#include "MediaIpcTypes.h"

namespace media {
namespace ipc {

enum CallbackCode : uint32_t {
    CALLBACK_EVENT = 1,
    // One-way, nothing after the token: the service has dropped this callback
    // (it did not take its events); the client's link has ended.
    CALLBACK_LINK_ENDED = 2,
};

class ICallback : public android::IInterface {
public:
    DECLARE_META_INTERFACE(Callback)
    virtual void eventCallback(media::CallbackEvtType type, int id, std::string& json) = 0;
};

class BpCallback : public android::BpInterface<ICallback> {
public:
    explicit BpCallback(const android::sp<android::IBinder>& remote);
    void eventCallback(media::CallbackEvtType type, int id, std::string& json) override;
};

// Sends CALLBACK_LINK_ENDED to cb's binder; never waits for the client.
void sendLinkEnded(const android::sp<ICallback>& cb);

class BnCallback : public android::BnInterface<ICallback> {
public:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags = 0) override;
};

}  // namespace ipc
}  // namespace media
