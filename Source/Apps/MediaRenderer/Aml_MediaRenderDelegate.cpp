#include "Aml_MediaRenderDelegate.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "IPCService.h"
#include "QuorinClient.h"
#include "dmr_log.h"

namespace {

// Built during static initialisation, so it is destroyed after everything made later.
Aml_MediaRenderDelegate* const g_builtBeforeMain = Aml_MediaRenderDelegate::getInstance();

void raise(DlnaEvt id, Json::Value data = Json::Value()) {
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, id, data);
}

void setTransport(PLT_Service* service, const char* state, const char* status = "OK") {
    if (service == nullptr) {
        return;
    }
    service->SetStateVariable("TransportState", state);
    service->SetStateVariable("TransportStatus", status);
    service->SetStateVariable("TransportPlaySpeed", "1");
}

// UPnP's H+:MM:SS of a time in ms; "00:00:00" when unknown.
std::string upnpTime(int ms) {
    int s = ms > 0 ? ms / 1000 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// What the player will refuse is refused in the answer: only network streams play.
bool isStreamUri(const NPT_String& uri) {
    static const char* const kSchemes[] = {"http://", "https://", "rtsp://"};
    for (const char* scheme : kSchemes) {
        if (uri.StartsWith(scheme, true) && uri.GetLength() > std::strlen(scheme)) {
            return true;
        }
    }
    return false;
}

// The media a SetAVTransportURI names, before anything of it is known.
void setMedia(PLT_Service* service, const NPT_String& uri, const NPT_String& metadata) {
    if (service == nullptr) {
        return;
    }
    static const char* const kTimes[] = {"CurrentTrackDuration", "CurrentMediaDuration",
                                         "RelativeTimePosition", "AbsoluteTimePosition"};
    service->SetStateVariable("AVTransportURI", uri.GetChars());
    service->SetStateVariable("AVTransportURIMetaData", metadata.GetChars());
    service->SetStateVariable("CurrentTrackURI", uri.GetChars());
    service->SetStateVariable("CurrentTrackMetaData", metadata.GetChars());
    service->SetStateVariable("NumberOfTracks", "1");
    service->SetStateVariable("CurrentTrack", "1");
    for (const char* name : kTimes) {
        service->SetStateVariable(name, "00:00:00");
    }
}

PLT_Service* serviceOf(PLT_ActionReference& action) {
    return action->GetActionDesc().GetService();
}

std::string transportStateOf(PLT_Service* service) {
    NPT_String state;
    if (service != nullptr) {
        service->GetStateVariableValue("TransportState", state);
    }
    return state.GetChars();
}

// Length of the run of decimal digits at `s`.
size_t digitRun(const char* s) {
    size_t n = 0;
    while (s[n] >= '0' && s[n] <= '9') {
        ++n;
    }
    return n;
}

// UPnP's H+:MM:SS[.F+] or H+:MM:SS.F0/F1 as seconds; false for anything else.
bool parseSeekTime(const char* text, long long* seconds) {
    const char* p = text;
    size_t n = digitRun(p);
    // More hours than a stream can last are no target.
    if (n == 0 || n > 6 || p[n] != ':' || digitRun(p + n + 1) != 2 || p[n + 3] != ':' ||
        digitRun(p + n + 4) != 2) {
        return false;
    }
    long long hours = std::strtoll(p, nullptr, 10);
    int minutes = (p[n + 1] - '0') * 10 + (p[n + 2] - '0');
    int secs = (p[n + 4] - '0') * 10 + (p[n + 5] - '0');
    if (minutes > 59 || secs > 59) {
        return false;
    }
    p += n + 6;
    if (*p == '.') {
        size_t fraction = digitRun(p + 1);
        if (fraction == 0) {
            return false;
        }
        p += 1 + fraction;
        if (*p == '/') {
            size_t denominator = digitRun(p + 1);
            if (denominator == 0) {
                return false;
            }
            p += 1 + denominator;
        }
    }
    if (*p != '\0') {
        return false;
    }
    *seconds = (hours * 60 + minutes) * 60 + secs;
    return true;
}

}  // namespace

Aml_MediaRenderDelegate* Aml_MediaRenderDelegate::getInstance() {
    static Aml_MediaRenderDelegate delegate;
    return &delegate;
}

Aml_MediaRenderDelegate::~Aml_MediaRenderDelegate() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        discardPlayerLocked();
    }
    std::lock_guard<std::mutex> guard(m_serviceLock);
    m_service = nullptr;
}

void Aml_MediaRenderDelegate::remember(PLT_Service* service) {
    std::lock_guard<std::mutex> guard(m_serviceLock);
    m_service = service;
}

NPT_Result Aml_MediaRenderDelegate::OnGetCurrentConnectionInfo(PLT_ActionReference& action) {
    NPT_String id;
    action->GetArgumentValue("ConnectionID", id);
    // The renderer has the one connection GetCurrentConnectionIDs names.
    if (id != "0") {
        action->SetError(706, "Invalid connection reference");
        return NPT_FAILURE;
    }
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnNext(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnPrevious(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSetPlayMode(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSetVolumeDB(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnGetVolumeDBRange(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSetMute(PLT_ActionReference&) {
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSetAVTransportURI(PLT_ActionReference& action) {
    NPT_String uri;
    NPT_String metadata;
    action->GetArgumentValue("CurrentURI", uri);
    action->GetArgumentValue("CurrentURIMetaData", metadata);
    DMR_INFO("CurrentURI: %s\n", uri.GetChars());
    if (!isStreamUri(uri)) {
        // Control points on the network choose the URI: never a local file.
        DMR_WARN("refusing uri %s: not a network stream\n", uri.GetChars());
        action->SetError(716, "Resource not found");
        return NPT_FAILURE;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    raise(DLNA_EVT_SET_URI);
    // The player's thread never waits for this lock, so stopping it here is safe.
    discardPlayerLocked();
    // From here on the player's end and errors move this service's state.
    remember(serviceOf(action));
    setMedia(serviceOf(action), uri, metadata);
    setTransport(serviceOf(action), "STOPPED");
    openPlayerLocked(uri);
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnPlay(PLT_ActionReference& action) {
    raise(DLNA_EVT_PLAY);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_player) {
            // Nothing to play: PLAYING would be a state no stream backs.
            action->SetError(701, "Transition not available");
            return NPT_FAILURE;
        }
        m_player->start();
        // Under the lock: a failure reported after this start is applied after it, never under it.
        setTransport(serviceOf(action), "PLAYING");
    }
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnPause(PLT_ActionReference& action) {
    raise(DLNA_EVT_PAUSE);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Only what plays can pause: a PAUSED_PLAYBACK with nothing playing is a state no stream backs.
        if (!m_player || transportStateOf(serviceOf(action)) != "PLAYING") {
            action->SetError(701, "Transition not available");
            return NPT_FAILURE;
        }
        m_player->pause();
        remember(serviceOf(action));
        setTransport(serviceOf(action), "PAUSED_PLAYBACK");
    }
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnStop(PLT_ActionReference& action) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        raise(DLNA_EVT_STOP);
        discardPlayerLocked();
    }
    remember(serviceOf(action));
    setTransport(serviceOf(action), "STOPPED");
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSeek(PLT_ActionReference& action) {
    NPT_String unit;
    NPT_String target;
    action->GetArgumentValue("Unit", unit);
    action->GetArgumentValue("Target", target);
    long long seconds = 0;
    if (unit == "TRACK_NR") {
        // One track: its number seeks to its start.
        if (target != "1") {
            action->SetError(711, "Illegal seek target");
            return NPT_FAILURE;
        }
        target = "00:00:00";
    } else if (unit != "REL_TIME" && unit != "ABS_TIME") {
        action->SetError(710, "Seek mode not supported");
        return NPT_FAILURE;
    } else if (!parseSeekTime(target.GetChars(), &seconds)) {
        action->SetError(711, "Illegal seek target");
        return NPT_FAILURE;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int durationMs = m_player ? m_player->getDuration() : -1;
        if (durationMs > 0 && seconds * 1000 > durationMs) {
            action->SetError(711, "Illegal seek target");
            return NPT_FAILURE;
        }
    }
    // HH:MM:SS; the fraction is dropped.
    target = target.Left(8);
    DMR_INFO("onSeek:::::%s\n", target.GetChars());
    {
        std::lock_guard<std::mutex> guard(m_serviceLock);
        if (m_service == nullptr) {
            m_service = serviceOf(action);
        }
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_player) {
            m_player->seek(target);
        }
    }
    raise(DLNA_EVT_SET_URI);
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnSetVolume(PLT_ActionReference& action) {
    NPT_String desired;
    action->GetArgumentValue("DesiredVolume", desired);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_player) {
            m_player->setVolume(desired);
        }
    }
    Json::Value data;
    data["volume"] = static_cast<int>(std::strtol(desired.GetChars(), nullptr, 10));
    raise(DLNA_EVT_VOLUME, data);
    return NPT_SUCCESS;
}

NPT_Result Aml_MediaRenderDelegate::OnGetVolume(PLT_ActionReference& action) {
    std::string volume = std::to_string(pemora::ipc::QuorinClient::getInstance().getVolume());
    PLT_Service* service = serviceOf(action);
    if (service != nullptr) {
        service->SetStateVariable("Volume", volume.c_str());
    }
    action->SetArgumentValue("CurrentVolume", volume.c_str());
    return NPT_SUCCESS;
}

void Aml_MediaRenderDelegate::setStopStatus() {
    std::lock_guard<std::mutex> guard(m_serviceLock);
    setTransport(m_service, "STOPPED");
}

void Aml_MediaRenderDelegate::stopIfCurrent(unsigned long player) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player && m_player->serial() == player) {
        setStopStatus();
    }
}

void Aml_MediaRenderDelegate::setPosition(int durationMs, int positionMs) {
    std::lock_guard<std::mutex> guard(m_serviceLock);
    if (m_service == nullptr) {
        return;
    }
    std::string duration = upnpTime(durationMs);
    std::string position = upnpTime(positionMs);
    m_service->SetStateVariable("CurrentTrackDuration", duration.c_str());
    m_service->SetStateVariable("CurrentMediaDuration", duration.c_str());
    m_service->SetStateVariable("RelativeTimePosition", position.c_str());
    m_service->SetStateVariable("AbsoluteTimePosition", position.c_str());
}

void Aml_MediaRenderDelegate::Play() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player) {
        m_player->start();
    }
}

void Aml_MediaRenderDelegate::Pause() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player) {
        m_player->pause();
    }
}

void Aml_MediaRenderDelegate::pauseIfCurrent(unsigned long player) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player && m_player->serial() == player) {
        m_player->pause();
        // The stream ended in an error: nothing plays, whatever the last action set.
        std::lock_guard<std::mutex> hold(m_serviceLock);
        setTransport(m_service, "STOPPED", "ERROR_OCCURRED");
    }
}

VyrGstPlayer* Aml_MediaRenderDelegate::getplayer() {
    return m_player.get();
}

void Aml_MediaRenderDelegate::discardPlayerLocked() {
    if (!m_player) {
        return;
    }
    m_player->stop();
    m_player->Interrupt();
    m_player->release();
    m_player.reset();
}

void Aml_MediaRenderDelegate::openPlayerLocked(const NPT_String& uri) {
    m_player.reset(new VyrGstPlayer(this));
    m_player->setDataSource(uri);
    m_player->Start();
}
