#pragma once
// The service manager: named services shared by all processes of one runtime
// directory. getService/checkService never wait: an absent (or dead) service
// is null at once and callers do their own retries.
#include <binder/IInterface.h>
#include <utils/String16.h>
#include <utils/Vector.h>

namespace android {

class IServiceManager : public IInterface {
public:
    enum {
        DUMP_FLAG_PRIORITY_CRITICAL = 1 << 0,
        DUMP_FLAG_PRIORITY_HIGH = 1 << 1,
        DUMP_FLAG_PRIORITY_NORMAL = 1 << 2,
        DUMP_FLAG_PRIORITY_DEFAULT = 1 << 3,
        DUMP_FLAG_PRIORITY_ALL = 0xf,
    };

    static const String16 descriptor;
    virtual const String16& getInterfaceDescriptor() const;

    virtual sp<IBinder> getService(const String16& name) const = 0;
    virtual sp<IBinder> checkService(const String16& name) const = 0;
    // BAD_VALUE for a null service or a name that is empty, longer than 127
    // bytes, starts with '.', or holds '/' or control characters.
    virtual status_t addService(const String16& name, const sp<IBinder>& service, bool allowIsolated = false,
                                int dumpsysFlags = DUMP_FLAG_PRIORITY_DEFAULT) = 0;
    // Names of the registered services whose process still runs.
    virtual Vector<String16> listServices(int dumpsysFlags = DUMP_FLAG_PRIORITY_ALL) = 0;

protected:
    IServiceManager();
    ~IServiceManager() override;
};

sp<IServiceManager> defaultServiceManager();

template <typename INTERFACE>
status_t getService(const String16& name, sp<INTERFACE>* outService) {
    sp<IBinder> binder = defaultServiceManager()->getService(name);
    *outService = interface_cast<INTERFACE>(binder);
    return *outService != nullptr ? NO_ERROR : NAME_NOT_FOUND;
}

}  // namespace android
