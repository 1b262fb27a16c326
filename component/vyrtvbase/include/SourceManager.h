#pragma once
// Source manager proxy of the TV base service: selecting and releasing
// sources, placing the video windows, signal and timing reports.
#include <vector>

#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class SourceManager {
public:
    static SourceManager* instance();

#define TV_ROWS_FILE "rows/sourcemanager_methods.def"
#include "TvProxyRows.h"

    int setWindowRect(VyrRect rect, int mainWindow, int flag);
    // -1 with rect untouched when rect is null or the request fails.
    int getWindowRect(VyrRect* rect, int mainWindow);
    std::vector<int> getSourceList();
    std::vector<int> getAvailSourceList();
    // Zeros when the request fails.
    TimingScreen getTimingInfo();

private:
    SourceManager() = default;
    SourceManager(const SourceManager&) = delete;
    SourceManager& operator=(const SourceManager&) = delete;
};

}  // namespace android
