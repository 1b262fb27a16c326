#include <binder/BpBinder.h>
#include <binder/Parcel.h>

#include <algorithm>

#include "binder/runtime.h"

namespace android {

BpBinder::BpBinder(const std::shared_ptr<detail::RemoteEndpoint>& endpoint, uint64_t node)
    : mEndpoint(endpoint), mNode(node) {}

BpBinder::~BpBinder() {
    mEndpoint->forgetProxy(mNode, this);
}

uint64_t BpBinder::endpointId() const {
    return mEndpoint->id();
}

BpBinder* BpBinder::remoteBinder() {
    return this;
}

bool BpBinder::isBinderAlive() const {
    return !mEndpoint->dead();
}

status_t BpBinder::pingBinder() {
    return mEndpoint->ping(mNode);
}

const String16& BpBinder::getInterfaceDescriptor() const {
    std::lock_guard<std::mutex> lock(mDescriptorLock);
    if (!mDescriptorLoaded) {
        Parcel data;
        Parcel reply;
        if (mEndpoint->transact(mNode, INTERFACE_TRANSACTION, data, &reply, 0) == NO_ERROR) {
            mDescriptor = reply.readString16();
            mDescriptorLoaded = true;
        }
    }
    return mDescriptor;
}

status_t BpBinder::transact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    status_t err = mEndpoint->transact(mNode, code, data, reply, flags);
    if (reply != nullptr) {
        reply->setDataPosition(0);
    }
    return err;
}

status_t BpBinder::linkToDeath(const sp<DeathRecipient>& recipient, void* cookie, uint32_t flags) {
    if (recipient == nullptr) {
        return BAD_VALUE;
    }
    {
        std::lock_guard<std::mutex> lock(mLock);
        if (mObitsSent || mEndpoint->dead()) {
            return DEAD_OBJECT;
        }
    }
    // Opened before the recipient is added: a peer found gone here gives
    // DEAD_OBJECT and no notice.
    if (!mEndpoint->ensureWatch()) {
        return DEAD_OBJECT;
    }
    std::lock_guard<std::mutex> lock(mLock);
    if (mObitsSent) {
        return DEAD_OBJECT;
    }
    mObituaries.push_back(Obituary{recipient, cookie, flags});
    return NO_ERROR;
}

status_t BpBinder::unlinkToDeath(const wp<DeathRecipient>& recipient, void* cookie, uint32_t flags,
                                 wp<DeathRecipient>* outRecipient) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mObitsSent) {
        return DEAD_OBJECT;
    }
    for (auto it = mObituaries.begin(); it != mObituaries.end(); ++it) {
        if ((recipient == nullptr || it->recipient == recipient) && it->cookie == cookie) {
            if (outRecipient != nullptr) {
                *outRecipient = it->recipient;
            }
            mObituaries.erase(it);
            return NO_ERROR;
        }
    }
    (void)flags;
    return NAME_NOT_FOUND;
}

void BpBinder::sendObituary() {
    std::vector<Obituary> obits;
    {
        std::lock_guard<std::mutex> lock(mLock);
        if (mObitsSent) {
            return;
        }
        mObitsSent = true;
        obits.swap(mObituaries);
    }
    wp<IBinder> who(this);
    for (auto& ob : obits) {
        if (detail::Runtime::self().exiting()) {
            return;
        }
        sp<DeathRecipient> r = ob.recipient.promote();
        if (r != nullptr) {
            r->binderDied(who);
        }
    }
}

}  // namespace android
