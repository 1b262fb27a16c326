#pragma once
// The published binder object: checks the transaction code, the interface
// token and the caller, then passes the request on to the command hub.
#include <binder/Binder.h>
#include <set>
#include <sys/types.h>

#include "StorageModuleHub.h"

class StorageHostService : public android::BBinder {
public:
    // `allowedUids`: the callers served; others are refused.
    explicit StorageHostService(std::set<uid_t> allowedUids) : m_allowed(std::move(allowedUids)) {}
    const android::String16& getInterfaceDescriptor() const override;

protected:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags) override;

private:
    std::set<uid_t> m_allowed;
    StorageModuleHub m_hub;
};
