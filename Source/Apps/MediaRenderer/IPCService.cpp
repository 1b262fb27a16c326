#include "IPCService.h"

#include <cstdio>

#include "Aml_MediaRenderDelegate.h"
#include "CommonIPCServer.h"
#include "VyrGstPlayer.h"
#include "dmr_log.h"
#include "dmr_notify_type.h"

using pemora::ipc::CommonIPCServer;
using pemora::ipc::RpcMethod;

IPCService& IPCService::getInstance() {
    static IPCService service;
    return service;
}

IPCService::~IPCService() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_quit = true;
        worker = std::move(m_worker);
    }
    m_wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

bool IPCService::startLoop() {
    CommonIPCServer& server = CommonIPCServer::getInstance();
    server.instantiate("DLNA");
    server.addMethod(new RpcMethod<IPCService>("DMRPlay", this, &IPCService::DMRPlay));
    server.addMethod(new RpcMethod<IPCService>("DMRPause", this, &IPCService::DMRPause));
    if (!server.startLoop(false)) {
        DMR_ERROR("cannot serve DLNA\n");
        return false;
    }
    return true;
}

void IPCService::eventCallback(DlnaEvtType type, DlnaEvt id, Json::Value& data) {
    std::printf("eventCallback:%d\n", static_cast<int>(id));
    std::fflush(stdout);
    CommonIPCServer::getInstance().eventCallback(type, id, data);
}

bool IPCService::DMRPlay(const Json::Value&, Json::Value&) {
    std::printf("DMRPlay\n");
    std::fflush(stdout);
    Aml_MediaRenderDelegate::getInstance()->Play();
    return true;
}

bool IPCService::DMRPause(const Json::Value&, Json::Value&) {
    std::printf("DMRPause\n");
    std::fflush(stdout);
    Aml_MediaRenderDelegate::getInstance()->Pause();
    return true;
}

void IPCService::postPause(unsigned long player) {
    post(player, true);
}

void IPCService::postEnd(unsigned long player) {
    post(player, false);
}

void IPCService::post(unsigned long player, bool pause) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_quit) {
        return;
    }
    m_jobs.emplace_back(player, pause);
    if (!m_worker.joinable()) {
        m_worker = std::thread(&IPCService::worker, this);
    }
    m_wake.notify_all();
}

void IPCService::worker() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit) {
            return;
        }
        std::pair<unsigned long, bool> job = m_jobs.front();
        m_jobs.pop_front();
        lock.unlock();
        if (job.second) {
            Aml_MediaRenderDelegate::getInstance()->pauseIfCurrent(job.first);
        } else {
            Aml_MediaRenderDelegate::getInstance()->stopIfCurrent(job.first);
        }
        lock.lock();
    }
}

namespace {

const char* errorName(int extra) {
    switch (extra) {
        case E_VYR_MEDIA_PLAYER_ERROR_UNKOWN:
            return "play E_VYR_MEDIA_PLAYER_ERROR_UNKOWN";
        case E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT:
            return "E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT";
        case E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT:
            return "play E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT";
        case E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC:
            return "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC";
        case E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC:
            return "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC";
        default:
            return nullptr;
    }
}

// Runs on the reporting player's thread: it raises the event and leaves the
// pause to the worker, so this thread never waits on the delegate's lock (a
// stop holding it waits for this thread).
void reportFailure() {
    Json::Value none;
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, DLNA_EVT_ERROR, none);
    IPCService::getInstance().postPause(VyrGstPlayer::notifyingPlayer());
}

}  // namespace

void dmrCallbackHandler(int code, int extra1, int) {
    DMR_DEBUG("u32Msg = %d\n\n", code);
    if (code == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR) {
        DMR_DEBUG("play E_VYR_MEDIA_PLAYER_NOTIFY_ERROR u32Ext1:%d\n\n", extra1);
        const char* name = errorName(extra1);
        if (name != nullptr) {
            DMR_DEBUG("%s u32Ext1:%d\n", name, extra1);
        } else {
            DMR_ERROR("ERROR default u32Ext1:%d\n", extra1);
        }
        reportFailure();
    } else if (code == E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT) {
        DMR_DEBUG("E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT start\n\n");
        reportFailure();
    } else if (code == E_VYR_MEDIA_PLAYER_NOTIFY_END_OF_STREAM) {
        // Control points see the end as STOPPED; the delegate's lock is the worker's to take.
        IPCService::getInstance().postEnd(VyrGstPlayer::notifyingPlayer());
    }
}
