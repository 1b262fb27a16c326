#include "VyrCommonSystemBase.h"

#include "vyrhal_dbg.h"
#include "vyrhal_report.h"

namespace {
const char kSystemTag[] = "SystemBase";
const U32 kVersionMajor = 3;
const U32 kVersionMinor = 0;
}  // namespace

std::atomic<VyrCommonSystemBase*> VyrCommonSystemBase::mInstance{nullptr};
VyrMutex VyrCommonSystemBase::mLockInstance;

VyrCommonSystemBase::VyrCommonSystemBase() = default;
VyrCommonSystemBase::~VyrCommonSystemBase() = default;

VyrCommonSystemBase* VyrCommonSystemBase::instance() {
    VyrCommonSystemBase* object = mInstance.load(std::memory_order_acquire);
    if (object == nullptr) {
        Autolock lock(mLockInstance);
        object = mInstance.load(std::memory_order_relaxed);
        if (object == nullptr) {
            object = new VyrCommonSystemBase();
            mInstance.store(object, std::memory_order_release);
        }
    }
    return object;
}

S32 VyrCommonSystemBase::setInstance(VyrCommonSystemBase* instance) {
    if (instance == nullptr) {
        return -1;
    }
    mInstance.store(instance, std::memory_order_release);
    return 0;
}

S32 VyrCommonSystemBase::systemGetVerion(U32* major, U32* minor) {
    VYRHAL_CHECK_PTR(major);
    VYRHAL_CHECK_PTR(minor);
    vyrhal::reportDefault(kSystemTag, __func__, __LINE__);
    *major = kVersionMajor;
    *minor = kVersionMinor;
    return -2;
}

S32 VyrCommonSystemBase::systemInit() {
    vyrhal::reportDefault(kSystemTag, __func__, __LINE__);
    startVyrhalDbgTask();
    return systemVyrhalInit();
}

S32 VyrCommonSystemBase::systemDeInit() {
    vyrhal::reportDefault(kSystemTag, __func__, __LINE__);
    stopVyrhalDbgTask();
    return systemVyrhalDeInit();
}

S32 VyrCommonSystemBase::getVyrhaldbgStatus() {
    return getVyrhalDbgMod();
}

S32 VyrCommonSystemBase::systemVyrhalInit() {
    return 0;
}

S32 VyrCommonSystemBase::systemVyrhalDeInit() {
    return 0;
}
