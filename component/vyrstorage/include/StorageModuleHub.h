#pragma once
// The command hub: the storage service's entry for one binder transaction.
// The host calls invoke() with the request positioned on the command code
// (after the interface token it has checked) and an empty reply.
#include <functional>
#include <map>

namespace android {
class Parcel;
}

class StorageModuleHub {
public:
    StorageModuleHub();
    virtual ~StorageModuleHub();

    // The handler's result (0 for the storage module), or -1 for a module
    // without a handler (nothing written into the reply).
    int invoke(const android::Parcel& request, android::Parcel* reply);

private:
    std::map<unsigned int, std::function<int(const android::Parcel&, android::Parcel*)>> mHubMap;
};

// The handler of STORAGE_MODULE_FS: carries out one storage command; returns 0.
int InvokeVold(const android::Parcel& request, android::Parcel* reply);
