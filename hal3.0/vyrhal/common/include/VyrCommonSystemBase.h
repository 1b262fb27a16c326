#ifndef VYRCOMMONSYSTEMBASE_H
#define VYRCOMMONSYSTEMBASE_H
// The layer's system object: initialises and shuts down the layer, reports
// its version, and tells the factory whether debug mode is on (then it hands
// out default objects only).
#include <atomic>

#include "vyr_mw_mutex.h"
#include "vyr_type.h"

class VyrCommonSystemBase {
public:
    static VyrCommonSystemBase* instance();

    virtual S32 systemGetVerion(U32* major, U32* minor);

    S32 systemInit();
    S32 systemDeInit();
    S32 getVyrhaldbgStatus();

protected:
    // Hooks for a board-specific system class.
    virtual S32 systemVyrhalInit();
    virtual S32 systemVyrhalDeInit();

public:
    virtual ~VyrCommonSystemBase();

protected:
    VyrCommonSystemBase();
    // Lets a derived system class take the singleton's place before first use.
    static S32 setInstance(VyrCommonSystemBase* instance);

private:
    VyrCommonSystemBase(const VyrCommonSystemBase&) = delete;
    VyrCommonSystemBase& operator=(const VyrCommonSystemBase&) = delete;

    static std::atomic<VyrCommonSystemBase*> mInstance;
    static VyrMutex mLockInstance;
};

#endif  // VYRCOMMONSYSTEMBASE_H
