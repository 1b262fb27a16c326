#pragma once
// BpBinder: this process's proxy of an object served by another process.
// There is one proxy per remote object, so proxies compare by pointer.
#include <memory>
#include <mutex>
#include <vector>

#include <binder/IBinder.h>

namespace android {

namespace detail {
class RemoteEndpoint;
}

class BpBinder : public IBinder {
public:
    const String16& getInterfaceDescriptor() const override;
    bool isBinderAlive() const override;
    status_t pingBinder() override;
    // DEAD_OBJECT at once after the owner's death is known.
    status_t transact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags = 0) override;
    status_t linkToDeath(const sp<DeathRecipient>& recipient, void* cookie = nullptr,
                         uint32_t flags = 0) override;
    status_t unlinkToDeath(const wp<DeathRecipient>& recipient, void* cookie = nullptr, uint32_t flags = 0,
                           wp<DeathRecipient>* outRecipient = nullptr) override;
    BpBinder* remoteBinder() override;

    uint64_t endpointId() const;
    uint64_t nodeId() const { return mNode; }

    // Transport side: delivers the death notices of this proxy, once.
    void sendObituary();

protected:
    ~BpBinder() override;

private:
    friend class detail::RemoteEndpoint;
    BpBinder(const std::shared_ptr<detail::RemoteEndpoint>& endpoint, uint64_t node);

    struct Obituary {
        wp<DeathRecipient> recipient;
        void* cookie;
        uint32_t flags;
    };

    const std::shared_ptr<detail::RemoteEndpoint> mEndpoint;
    const uint64_t mNode;
    mutable std::mutex mLock;
    // Separate from mLock: the descriptor query is a call that may nest back into us.
    mutable std::mutex mDescriptorLock;
    mutable String16 mDescriptor;
    mutable bool mDescriptorLoaded = false;
    std::vector<Obituary> mObituaries;
    bool mObitsSent = false;
};

}  // namespace android
