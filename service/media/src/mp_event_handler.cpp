#include "mp_event_handler.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <json/json.h>

#include "GamClient.h"
#include "MediaPlayer.h"
#include "QuorinService.h"
#include "media_ipc_log.h"
#include "mp_globals.h"

namespace {

constexpr int kReportPriority = 2;

std::mutex g_handlerMutex;
std::vector<VYR_EVT_PARAMS_S> g_pendingParams;
std::vector<int> g_pendingMsgs;

struct ErrorRow {
    int code;
    const char* log;
    const char* command;
    const char* event;
};

const ErrorRow kErrors[] = {
    {10000, "play E_VYR_MEDIA_PLAYER_ERROR_UNKOWN u32Ext1:%d\n\n", "MPErrUnkownEvt", "MPErrUnkownEvt"},
    {10001, "E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT u32Ext1:%d\n\n", "MPErrTimeOutEvt", "MPErrTimeOutEvts"},
    {10002, "play E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT u32Ext1:%d\n\n", "MPNotSupportEvt",
     "MPNotSupportEvt"},
    {10003, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC u32Ext1:%d\n\n", "MPNotSupportEvt",
     "MPNotSupportEvt"},
    {10004, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC u32Ext1:%d\n\n", "MPNotSupportEvt",
     "MPNotSupportEvt"},
    {10005, "play E_VYR_MEDIA_PLAYER_ERROR_STATE u32Ext1:%d\n\n", "MPErrStateEvt", "MPErrStateEvt"},
    {10006, "play E_VYR_MEDIA_PLAYER_ERROR_NOMEM u32Ext1:%d\n\n", "MPErrNomemEvt", "MPErrNomemEvt"},
    {10007, "play E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS u32Ext1:%d\n\n", "MPErrInvalidArgsEvt",
     "MPErrInvalidArgsEvt"},
    {10008, "play E_VYR_MEDIA_PLAYER_ERROR_ASYNC u32Ext1:%d\n\n", "MPErrAsyncEvt", "MPErrAsyncEvt"},
    {10009, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_SEEK u32Ext1:%d\n\n", "MPErrUnsupportSeekEvt",
     "MPErrUnsupportSeekEvts"},
    {10010, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_TEXT_CODEC u32Ext1:%d\n\n", "MPNotSupportEvt",
     "MPNotSupportEvt"},
    {10011, "E_VYR_MEDIA_PLAYER_ERROR_SUBTILE_NOT_FOUND u32Ext1:%d\n\n", "MPErrSubNotFoundEvt",
     "MPErrSubNotFoundEvt"},
};

// Reports whose handling is one fixed line, an optional command and one event.
struct ReportRow {
    int msg;
    const char* log;
    const char* command;       // null: no launcher command
    bool commandTakesExt1;     // the command's parameter is ext1 as text
    const char* event;         // null: no event
    const char* eventExt1Key;  // null: no further key
};

const ReportRow kReports[] = {
    {11002, " play end and stop \n\n", "MPCompletedEvt", false, "MPCompletedEvt", nullptr},
    {11006, "E_VYR_MEDIA_PLAYER_NOTIFY_BUFFER_UPDATE start\n\n", nullptr, false, nullptr, nullptr},
    {11008, "E_VYR_MEDIA_PLAYER_NOTIFY_BURRERING \n\n", nullptr, false, "MPBurreringEvt", "buffering_level"},
    {11010, "E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT start\n\n", "MPNotSupportEvt", false, "MPNotSupportEvt",
     nullptr},
    {11011, "E_VYR_MEDIA_PLAYER_NOTIFY_AUDIO_NOT_SUPPORT\n\n", "MPNotSupportAudioEvt", false,
     "MPNotSupportAudioEvt", nullptr},
    {11012, "E_VYR_MEDIA_PLAYER_NOTIFY_DURATION_CHANGED\n\n", "MPDurationChangedEvt", true,
     "MPDurationChangedEvts", "duration"},
    {11013, "E_VYR_MEDIA_PLAYER_NOTIFY_STATE_STOP\n\n", nullptr, false, "MPStopEvts", nullptr},
    {11014, "E_VYR_MEDIA_PLAYER_NOTIFY_STATE_RESUME\n\n", nullptr, false, "MPResumeEvts", nullptr},
    {11015, "E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PAUSE\n\n", nullptr, false, "MPPauseEvts", nullptr},
    {11016, "E_VYR_MEDIA_PLAYER_NOTIFY_ROTATE_CHANGED\n\n", nullptr, false, "MPRotateEvts", "rotation"},
    {11017, "E_VYR_MEDIA_PLAYER_NOTIFY_STATE_UI_PAUSE\n\n", nullptr, false, "MPPauseUIEvts", nullptr},
    {11018, "E_VYR_MEDIA_PLAYER_NOTIFY_GET_IMAGE_AGAIN\n\n", nullptr, false, "MPGetImageEvts", nullptr},
    {11019, "E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_BEGIN\n\n", nullptr, false, "MPSeekBeginEvts", nullptr},
};

const char* orNull(const char* s) {
    return s != nullptr ? s : "(null)";
}

std::string decimal(int v) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", v);
    return text;
}

void raise(int msg, const Json::Value& value) {
    media::ipc::QuorinService::getInstance()->eventCallback(media::CALLBACK_EVT_MEDIA, msg, value);
}

Json::Value event(const char* type) {
    Json::Value v(Json::objectValue);
    v["type"] = type;
    return v;
}

void post(const std::shared_ptr<mpEventHandler>& handler, int msg, const VYR_EVT_PARAMS_S& params) {
    auto shared = std::make_shared<VYR_EVT_PARAMS_S>(params);
    auto ev = OHOS::AppExecFwk::InnerEvent::Get(static_cast<uint32_t>(msg), 0);
    ev->SetSharedObject(shared);
    handler->SendEvent(ev, 0, kReportPriority);
}

void handleError(int ext1) {
    VYRMEDIA_LOG("Info", "play E_VYR_MEDIA_PLAYER_NOTIFY_ERROR u32Ext1:%d\n\n", ext1);
    for (const auto& row : kErrors) {
        if (row.code == ext1) {
            VYRMEDIA_LOG("Info", row.log, ext1);
            sendMediaCmd(row.command, nullptr);
            raise(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, event(row.event));
            return;
        }
    }
    VYRMEDIA_LOG("Error", "ERROR default u32Ext1:%d\n\n", ext1);
    raise(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, Json::Value::nullRef);
}

}  // namespace

void mpCallbackHandler(int msg, int ext1, int ext2) {
    std::shared_ptr<mpEventHandler> handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerMutex);
        handler = handler_;
        if (!handler) {
            // Kept until the runner exists: dropping a "prepared" would leave nothing playing.
            g_pendingMsgs.push_back(msg);
            g_pendingParams.push_back({ext1, ext2});
            return;
        }
    }
    post(handler, msg, {ext1, ext2});
}

void mpSetEventHandler(const std::shared_ptr<mpEventHandler>& handler) {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    handler_ = handler;
    if (handler) {
        for (size_t i = 0; i < g_pendingMsgs.size(); ++i) {
            post(handler, g_pendingMsgs[i], g_pendingParams[i]);
        }
        g_pendingMsgs.clear();
        g_pendingParams.clear();
    }
}

void mpEventHandler::ProcessEvent(const OHOS::AppExecFwk::InnerEvent::Pointer& event) {
    if (!event) {
        return;
    }
    auto params = event->GetSharedObject<VYR_EVT_PARAMS_S>();
    if (!params) {
        return;
    }
    mpHandleEvent(static_cast<int>(event->GetInnerEventId()), params->u32Ext1, params->u32Ext2);
}

void mpHandleEvent(int msg, int ext1, int ext2) {
    VYRMEDIA_LOG("Info", "u32Msg = %d\n\n", msg);
    const bool image = ext1 == 1 && ext2 == 1;
    MediaPlayer* mp = MediaPlayer::Instance();
    switch (msg) {
        case E_VYR_MEDIA_PLAYER_NOTIFY_ERROR:
            handleError(ext1);
            return;
        case E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED:
            VYRMEDIA_LOG("Info", "E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED \n\n");
            if (image) {
                sendMediaCmd("MPStartEvt", nullptr);
                raise(msg, event("MPStartEvt"));
            }
            if (mp->start() == 0) {
                sendMediaCmd("MPStartEvt", nullptr);
                raise(msg, event("MPStartEvt"));
            }
            return;
        case E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING: {
            VYRMEDIA_LOG("Info", "E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING\n\n");
            if (image) {
                raise(msg, event("MPPlayingStart"));
                return;
            }
            int pending = MediaPlayer::m_time.load();
            if (pending > 0) {
                mp->seekTo(pending);
                MediaPlayer::m_time = 0;
            }
            HX_MM_IMediaInfo info{};
            mp->getMediaInfo(&info);
            std::string rate = decimal(static_cast<int>(info.frameRate));
            sendMediaCmd("MPPlayingStart", rate.c_str());
            Json::Value v = event("MPPlayingStart");
            v["framerate"] = rate;
            raise(msg, v);
            return;
        }
        case E_VYR_MEDIA_PLAYER_NOTIFY_PLAY_POSITION: {
            int position = mp->getCurPosition();
            std::string text = decimal(position);
            sendMediaCmd("MPCurPlaytimeEvt", text.c_str());
            Json::Value v = event("MPCurPlaytimeEvt");
            v["curTime"] = position;
            raise(msg, v);
            return;
        }
        default:
            break;
    }
    for (const auto& row : kReports) {
        if (row.msg != msg) {
            continue;
        }
        VYRMEDIA_LOG("Info", "%s", row.log);
        if (row.command != nullptr) {
            std::string param = decimal(ext1);
            sendMediaCmd(row.command, row.commandTakesExt1 ? param.c_str() : nullptr);
        }
        if (row.event != nullptr) {
            Json::Value v = event(row.event);
            if (row.eventExt1Key != nullptr) {
                v[row.eventExt1Key] = ext1;
            }
            raise(msg, v);
        }
        return;
    }
}

bool sendMediaCmd(const char* command, const char* parameter) {
    GAM_CMD_T record = {"vyrMPlayer", "pemoralite", nullptr, command, parameter};
    VYRMEDIA_LOG("Info", "[GAM Cmd] :%s,%s,%s:%s=%s\n", orNull(record.sender), orNull(record.target),
                 orNull(record.reserved), orNull(record.command), orNull(record.param));
    if (GAM_SendCmd(&record) == 0) {
        return true;
    }
    VYRMEDIA_LOG("Error", "\n channel report error\n\n");
    return false;
}
