#define LOG_TAG "TVBASEMW@linuxSourceManager"

#include "linux_vyrtv_sourcemanager.h"

#include <vector>

#include <log/log.h>

#include "SourceManager.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

using android::SourceManager;

#define TV_ROWS_FILE "rows/sourcemanager_flat.def"
#define TV_FLAT_TARGET SourceManager::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

namespace {
// Applications see one digital source.
VYR_TV_SRC_E visible(int src) {
    return static_cast<VYR_TV_SRC_E>(src == VYR_TV_SRC_DIG2 ? VYR_TV_SRC_DIG1 : src);
}

// Checks the pointers before anything is sent.
int copySources(std::vector<int> (SourceManager::*get)(), bool hideDig2, VYR_TV_SRC_E* out, int* pListSize) {
    if (out == nullptr || pListSize == nullptr) {
        return -1;
    }
    std::vector<int> list = (SourceManager::instance()->*get)();
    if (list.empty()) {
        *pListSize = 0;
        return -1;
    }
    int n = 0;
    for (int src : list) {
        if (n == VYR_TV_SRC_BUTT) {
            break;
        }
        if (hideDig2 && src == VYR_TV_SRC_DIG2) {
            continue;
        }
        out[n++] = static_cast<VYR_TV_SRC_E>(src);
    }
    *pListSize = n;
    return 0;
}
}  // namespace

int linux_tv_SourceManager_selectSource(VYR_TV_SRC_E srcId, int mainWindow) {
    ALOGI("linuxapi before linux_tv_SourceManager_selectSource srcId = %d,mainWindow = %d", srcId,
          mainWindow);
    int rc = SourceManager::instance()->selectSource(srcId, mainWindow);
    ALOGI("linuxapi after linux_tv_SourceManager_selectSource srcId = %d,mainWindow = %d", srcId, mainWindow);
    return rc;
}

int linux_tv_SourceManager_deselectSource(VYR_TV_SRC_E srcId, int mainWindow) {
    return SourceManager::instance()->deselectSource(srcId, mainWindow != 0);
}

VYR_TV_SRC_E linux_tv_SourceManager_getCurSourceId(int mainWindow) {
    VYR_TV_SRC_E src = visible(SourceManager::instance()->getCurSourceId(mainWindow));
    ALOGI("linuxapi linux_tv_SourceManager_getCurSourceId = %d", src);
    return src;
}

VYR_TV_SRC_E linux_tv_SourceManager_getSelectSourceId() {
    return visible(SourceManager::instance()->getSelectSourceId());
}

VYR_TV_SRC_E linux_tv_SourceManager_getBootSource() {
    return visible(SourceManager::instance()->getBootSource());
}

VYR_TV_SRC_E linux_tv_SourceManager_getLastMainSource() {
    int src = SourceManager::instance()->getLastMainSource();
    ALOGI("linuxapi linux_tv_SourceManager_getLastMainSource = %d", src);
    return static_cast<VYR_TV_SRC_E>(src);
}

int linux_tv_SourceManager_getSourceList(VYR_TV_SRC_E* pSourceList, int* pListSize) {
    return copySources(&SourceManager::getSourceList, true, pSourceList, pListSize);
}

int linux_tv_SourceManager_getAvailSourceList(VYR_TV_SRC_E* pSourceList, int* pListSize) {
    return copySources(&SourceManager::getAvailSourceList, false, pSourceList, pListSize);
}

int linux_tv_SourceManager_getTimingInfo(TimingScreen* pstTimingInfo) {
    if (pstTimingInfo == nullptr) {
        return -1;
    }
    TimingScreen t = SourceManager::instance()->getTimingInfo();
    if (t.width == 0) {
        return -1;
    }
    *pstTimingInfo = t;
    return 0;
}
