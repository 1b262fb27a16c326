#ifndef VYRHAL_FACTORY_SUPPORT_H
#define VYRHAL_FACTORY_SUPPORT_H
// The getter steps every area shares. Pointers are published after the
// object is built and read with acquire ordering; after the first call a
// getter takes no lock. Each lock is held only while one object is built, and
// never two at once.
#include <atomic>

#include "VyrCommonSystemBase.h"
#include "vyr_mw_mutex.h"

namespace vyrhal {

// Guards the creation of the debug-mode objects of all areas.
__attribute__((visibility("hidden"))) VyrMutex& debugObjectLock();

// One object of type T for the life of the process, built on first use.
template <class T>
T* defaultObject() {
    static T* const object = new T();
    return object;
}

// Outside debug mode: the cached SoC object, taken from `soc` on first use.
template <class Interface>
Interface* socObject(std::atomic<Interface*>& cached, Interface* (*soc)()) {
    Interface* object = cached.load(std::memory_order_acquire);
    if (object == nullptr) {
        object = soc();
        cached.store(object, std::memory_order_release);
    }
    return object;
}

// A VyrCommonHal getter: in debug mode the area's default object (its SoC
// cache is not touched), otherwise the SoC object.
template <class Interface, class Base>
Interface* commonObject(std::atomic<Interface*>& cached, std::atomic<Base*>& debugObject,
                        Interface* (*soc)()) {
    if (VyrCommonSystemBase::instance()->getVyrhaldbgStatus() != 0) {
        Base* object = debugObject.load(std::memory_order_acquire);
        if (object == nullptr) {
            Autolock lock(debugObjectLock());
            object = debugObject.load(std::memory_order_relaxed);
            if (object == nullptr) {
                object = new Base();
                debugObject.store(object, std::memory_order_release);
            }
        }
        return object;
    }
    return socObject(cached, soc);
}

}  // namespace vyrhal

#endif  // VYRHAL_FACTORY_SUPPORT_H
