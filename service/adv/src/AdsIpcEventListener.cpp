#include <cstdio>

#include "AdsClient.h"
#include "vyrhost/sleep_seam.h"

namespace clientAds {

// The next operation relinks in its link check; the application hears of the
// loss as event 8.
void AdsIpcEventListener::onLinkDied(std::shared_ptr<pemora::ipc::CommonIPCClient>) {
    std::printf(" %s onLinkDied,wait 2s then restart it !\n", "adsServer");
    std::fflush(stdout);
    vyrhost::sleepMs(2000);
    AdsClient::getInstance()->eventCbQuorin(8, Json::Value());
}

}  // namespace clientAds
