#pragma once
// BBinder: the base of objects this process serves. BpRefBase: the base of
// interface proxies, holding the remote binder.
#include <atomic>

#include <binder/IBinder.h>

namespace android {

namespace detail {
class NodeTable;
}

class BBinder : public IBinder {
public:
    BBinder();

    const String16& getInterfaceDescriptor() const override;
    bool isBinderAlive() const override;
    status_t pingBinder() override;
    // Runs onTransact on the calling thread; both parcels start at position 0.
    status_t transact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags = 0) final;
    status_t linkToDeath(const sp<DeathRecipient>& recipient, void* cookie = nullptr,
                         uint32_t flags = 0) override;
    status_t unlinkToDeath(const wp<DeathRecipient>& recipient, void* cookie = nullptr, uint32_t flags = 0,
                           wp<DeathRecipient>* outRecipient = nullptr) override;
    BBinder* localBinder() override;

    // Node id of the object once another process may call it (0 before).
    uint64_t nodeId() const { return mNode.load(std::memory_order_acquire); }

protected:
    ~BBinder() override;
    // Answers the ping and interface queries; UNKNOWN_TRANSACTION otherwise.
    virtual status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags = 0);

private:
    friend class detail::NodeTable;
    std::atomic<uint64_t> mNode{0};
};

class BpRefBase : public virtual RefBase {
public:
    IBinder* remote() const { return mRemote.get(); }

protected:
    explicit BpRefBase(const sp<IBinder>& o);
    ~BpRefBase() override;

private:
    sp<IBinder> mRemote;
};

}  // namespace android
