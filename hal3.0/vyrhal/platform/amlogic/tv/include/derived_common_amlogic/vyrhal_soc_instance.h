#ifndef VYRHAL_SOC_INSTANCE_H
#define VYRHAL_SOC_INSTANCE_H
// The creation step of the SoC singletons: under the class's instance lock,
// build the object once with `make` (called from the class, so a private
// constructor is fine) and hand it out.
#include "vyr_mw_mutex.h"

namespace vyrhal {

template <class T, class Make>
T* createOnce(T*& instance, VyrMutex& lock, Make make) {
    Autolock hold(lock);
    if (instance == nullptr) {
        instance = make();
    }
    return instance;
}

}  // namespace vyrhal

#endif  // VYRHAL_SOC_INSTANCE_H
