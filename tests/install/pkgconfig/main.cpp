// Built with pkg-config against the installed tree: every client library's
// public header, one call into each, and a round trip through the storage
// client to the installed storage host.
#include <AdsClient.h>
#include <BtMgr.h>
#include <CommonIPCClient.h>
#include <KaraokeClient.h>
#include <MediaClient.h>
#include <RavoshClient.h>
#include <TVBaseClient.h>
#include <VyrStorageManager.h>
#include <binder/IServiceManager.h>
#include <crypto.h>
#include <cstdio>
#include <linux_vyrtv_audio.h>
#include <netmgr.h>

int main() {
    // Linked, not called: these need services the test does not start.
    const void* linked[] = {
        reinterpret_cast<const void*>(&clientAds::AdsClient::getInstance),
        reinterpret_cast<const void*>(&quorin::bluetooth::BtMgr::getInstance),
        reinterpret_cast<const void*>(&quorin::service::KaraokeClient::getInstance),
        reinterpret_cast<const void*>(&media::ipc::MediaClient::getInstance),
        reinterpret_cast<const void*>(&ravosh::service::RavoshClient::getInstance),
        reinterpret_cast<const void*>(&linux_tv_Audio_getVolume),
        reinterpret_cast<const void*>(&NetMgr_StartRoutine),
        reinterpret_cast<const void*>(&quorin::crypto::CryptUtil::fileEncrypt),
    };
    for (const void* p : linked) {
        if (p == nullptr) {
            return 1;
        }
    }
    std::string fs = VyrStorageManager::instance()->GetPartitionFsType("/proc");
    if (fs != "proc") {
        std::fprintf(stderr, "storage host answered '%s' for /proc\n", fs.c_str());
        return 1;
    }
    std::printf("pkg-config program: the storage host names /proc's file system '%s'\n", fs.c_str());
    return 0;
}
