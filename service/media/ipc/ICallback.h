#pragma once
// The clients' event interface "media.callback": the service calls it with
// (type, id, JSON text) for every media event.
#include <string>

#include <binder/IInterface.h>
#include <binder/Parcel.h>

#include "MediaIpcTypes.h"

namespace media {
namespace ipc {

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

class BnCallback : public android::BnInterface<ICallback> {
public:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags = 0) override;
};

}  // namespace ipc
}  // namespace media
