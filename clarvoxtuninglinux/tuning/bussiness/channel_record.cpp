#include <cstdlib>
#include <cstring>

#include "ChannelBase.h"
#include "qv_platform.h"

ChannelBase* qvChannelRecord(const char* func, ChannelBase** slot, const char* what) {
    if (*slot == nullptr) {
        *slot = static_cast<ChannelBase*>(calloc(1, sizeof(ChannelBase)));
        if (*slot == nullptr) {
            qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed to create %s channel\n", QV_TAG, func,
                                what);
        }
    }
    return *slot;
}

void qvFreeChannelRecord(ChannelBase** slot) {
    if (*slot != nullptr) {
        memset(*slot, 0, sizeof **slot);
        free(*slot);
        *slot = nullptr;
    }
}
