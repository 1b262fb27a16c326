#include "CommonIPCServer.h"
#include "GamClient.h"
#include "KaraokeLog.h"
#include "KaraokeService.h"
#include "QuorinClient.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrutils/vyr_iniparser.h"

namespace quorin {
namespace service {

namespace {

constexpr uint32_t kPlatformRetryMs = 500;
const char kClientName[] = "Karaoke";

int onSyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void*, int) {
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m("receive cmd: " + std::to_string(type)));
    return 0;
}

int onAsyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length) {
    const auto* cmd = static_cast<const GAM_CMD_T*>(data);
    std::string text = "receive cmd: ";
    if (type == GAM_CLIENT_CMD_TYPE_CMD && cmd != nullptr && length >= static_cast<int>(sizeof(GAM_CMD_T)) &&
        cmd->command != nullptr) {
        text += cmd->command;
    }
    karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m(text));
    return 0;
}

// AdvanceOption:Karaoke of sys.ini (on when unset); false also when the file cannot be read.
bool karaokeOptionOn() {
    dictionary* ini = vyr_iniparser_load(VYR_PATH("/factory/sys.ini"));
    if (ini == nullptr) {
        karaokeLog(klog::kLevelError, karaokeEntry(__func__).m("cannot load /factory/sys.ini"));
        return false;
    }
    const int on = vyr_iniparser_getboolean(ini, "AdvanceOption:Karaoke", 1);
    vyr_iniparser_freedict(ini);
    if (on != 1) {
        karaokeLog(kKaraokeLogLevel, karaokeEntry(__func__).m("karaoke is off"));
        return false;
    }
    return true;
}

}  // namespace

int KaraokeMain(bool serve) {
    if (!karaokeOptionOn()) {
        return 0;
    }
    klog::LoggerSinkManager::instance().setLevel(0);
    GAM_ClientInit(onSyncCallback, onAsyncCallback, kClientName);
    while (!pemora::ipc::QuorinClient::getInstance().init()) {
        karaokeLog(klog::kLevelError, klog::LogEntry("KaraokeService", "run").m("QuorinClient init failed"));
        vyrhost::sleepMs(kPlatformRetryMs);
    }
    auto& server = pemora::ipc::CommonIPCServer::getInstance();
    if (!server.instantiate("zemios.karaoke")) {
        karaokeLog(klog::kLevelCritical, karaokeEntry(__func__).m("cannot instantiate zemios.karaoke"));
        return 1;
    }
    KaraokeService::Instance().start();
    GAM_CMD_T started = {kClientName, "am", nullptr, "started", kClientName};
    GAM_SendCmd(&started);
    if (!server.startLoop(serve)) {
        karaokeLog(klog::kLevelCritical, karaokeEntry(__func__).m("zemios.karaoke cannot serve"));
        return 1;
    }
    return 0;
}

}  // namespace service
}  // namespace quorin
