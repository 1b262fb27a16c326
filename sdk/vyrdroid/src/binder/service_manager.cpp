#include <binder/IServiceManager.h>

#include <binder/BpBinder.h>
#include <utils/String8.h>
#include <map>
#include <mutex>

#include "binder/runtime.h"
#include "binder/service_registry.h"
#include "vyrdroid_log.h"

namespace android {

const String16 IServiceManager::descriptor("android.os.IServiceManager");
const String16& IServiceManager::getInterfaceDescriptor() const {
    return descriptor;
}
IServiceManager::IServiceManager() = default;
IServiceManager::~IServiceManager() = default;

namespace {

class ServiceManager : public IServiceManager {
public:
    sp<IBinder> getService(const String16& name) const override { return lookup(name); }
    sp<IBinder> checkService(const String16& name) const override { return lookup(name); }

    status_t addService(const String16& name, const sp<IBinder>& service, bool, int) override {
        std::string n = String8(name).c_str();
        if (service == nullptr || !detail::validServiceName(n)) {
            VYRDROID_LOGW("addService: bad name or null service");
            return BAD_VALUE;
        }
        uint64_t endpoint = 0;
        uint64_t node = 0;
        if (!detail::recordForBinder(service, &endpoint, &node)) {
            return UNKNOWN_ERROR;
        }
        status_t err = detail::publishService(n, endpoint, node);
        if (err == NO_ERROR) {
            // Published services live as long as the process.
            std::lock_guard<std::mutex> lock(mLock);
            mServices[n] = service;
        }
        return err;
    }

    Vector<String16> listServices(int) override {
        Vector<String16> out;
        for (const std::string& n : detail::serviceNames()) {
            if (lookup(String16(n.c_str())) != nullptr) {
                out.add(String16(n.c_str()));
            }
        }
        return out;
    }

protected:
    IBinder* onAsBinder() override { return nullptr; }

private:
    sp<IBinder> lookup(const String16& name) const {
        std::string n = String8(name).c_str();
        detail::RegistryEntry entry;
        if (!detail::readService(n, &entry)) {
            return nullptr;
        }
        detail::Runtime& rt = detail::Runtime::self();
        if (entry.endpoint == rt.ownEndpointIfAny()) {
            sp<IBinder> local = rt.nodes().lookup(entry.node);
            return local;
        }
        std::shared_ptr<detail::RemoteEndpoint> ep = rt.endpoint(entry.endpoint);
        status_t st = ep->ping(entry.node);
        if (st == NO_ERROR) {
            return ep->proxyFor(entry.node);
        }
        if (st == DEAD_OBJECT || st == NAME_NOT_FOUND) {
            // Left by a process that ended (or dropped the object).
            detail::removeStaleService(n, entry.raw);
        }
        return nullptr;
    }

    mutable std::mutex mLock;
    std::map<std::string, sp<IBinder>> mServices;
};

}  // namespace

sp<IServiceManager> defaultServiceManager() {
    static std::mutex lock;
    static IServiceManager* sm = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (sm == nullptr) {
        // Immortal like the rest of the runtime.
        sm = new ServiceManager();
        sm->incStrong(&sm);
    }
    return sm;
}

}  // namespace android
