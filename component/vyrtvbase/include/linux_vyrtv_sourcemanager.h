#pragma once
// Flat source functions over the SourceManager proxy. The second digital
// source (VYR_TV_SRC_DIG2) is reported as the first, and left out of the
// source list. Results: the reply's status word or value, -1 for a failed
// request or a null pointer.
#include "vyr_tv_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TV_ROWS_FILE "rows/sourcemanager_flat.def"
#include "TvProxyRows.h"

int linux_tv_SourceManager_selectSource(VYR_TV_SRC_E srcId, int mainWindow);
int linux_tv_SourceManager_deselectSource(VYR_TV_SRC_E srcId, int mainWindow);
VYR_TV_SRC_E linux_tv_SourceManager_getCurSourceId(int mainWindow);
VYR_TV_SRC_E linux_tv_SourceManager_getSelectSourceId();
VYR_TV_SRC_E linux_tv_SourceManager_getBootSource();
VYR_TV_SRC_E linux_tv_SourceManager_getLastMainSource();
// The lists hold VYR_TV_SRC_BUTT entries; an empty list stores 0 and gives -1.
int linux_tv_SourceManager_getSourceList(VYR_TV_SRC_E* pSourceList, int* pListSize);
int linux_tv_SourceManager_getAvailSourceList(VYR_TV_SRC_E* pSourceList, int* pListSize);
// -1 and nothing written when the service reports no width.
int linux_tv_SourceManager_getTimingInfo(TimingScreen* pstTimingInfo);

#ifdef __cplusplus
}  // extern "C"
#endif
