#include "QuorinClient.h"
#include "QuorinLogger.h"
#include "SamClient.h"
#include "VoxComponents.h"
#include "VoxLog.h"
#include "VoxService.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace {
SAMHandler g_samHandler = {nullptr, &VoxService::samRecordEvtCallback};
const uint64_t kRetryUs = 500000;
}  // namespace

int VoxServiceMain(bool serve) {
    quorin::utils::logger::LoggerSinkManager::instance().setLevel(0);
    while (!pemora::ipc::QuorinClient::getInstance().init()) {
        VOX_ERROR("QuorinClient init failed\n");
        vyrhost::sleepUs(kRetryUs);
    }
    while (SAM_ClientInit("VoxService", &g_samHandler) != 0) {
        VOX_ERROR("SAM_ClientInit init failed\n");
        vyrhost::sleepUs(kRetryUs);
    }
    if (!VoxService::Instance()->init()) {
        VOX_ERROR("VoxService init failed\n");
        return -1;
    }
    if (!bleAudioService::Instance().init()) {
        VOX_ERROR("bleAudioService init failed\n");
        return -1;
    }
    if (serve) {
        VoxService::Instance()->startLoop(true);
    }
    return 0;
}

}  // namespace service
}  // namespace quorin
