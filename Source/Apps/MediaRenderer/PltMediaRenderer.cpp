#include "PltMediaRenderer.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "PltMediaRendererScpd.h"
#include "QuorinClient.h"
#include "npt_log.h"

namespace {

const char kAVTransport[] = "urn:schemas-upnp-org:service:AVTransport:1";
const char kRenderingControl[] = "urn:schemas-upnp-org:service:RenderingControl:1";

struct Initial {
    const char* name;
    const char* value;
};

NPT_Result addService(PLT_DeviceHost* device, const char* type, const char* id, const char* name,
                      const char* scpd, const Initial* values, size_t count, PLT_Service** out) {
    PLT_Service* service = new PLT_Service(device, type, id, name);
    device->AddService(service);
    if (NPT_FAILED(service->SetSCPDXML(scpd))) {
        return NPT_FAILURE;
    }
    for (size_t i = 0; i < count; ++i) {
        if (NPT_FAILED(service->SetStateVariable(values[i].name, values[i].value))) {
            return NPT_FAILURE;
        }
    }
    *out = service;
    return NPT_SUCCESS;
}

// Devices whose Volume follows the platform's volume events. A device leaves
// the list in its destructor, under the lock the listener holds while it sets
// the variable, so a late event never reaches a freed service.
std::mutex g_followersLock;
std::vector<PLT_MediaRenderer*> g_followers;

void onPlatformVolume(int id, Json::Value&) {
    if (id != pemora::ipc::VOLUME_CHANGE) {
        return;
    }
    std::string volume = std::to_string(pemora::ipc::QuorinClient::getInstance().getVolume());
    std::lock_guard<std::mutex> hold(g_followersLock);
    for (PLT_MediaRenderer* renderer : g_followers) {
        renderer->FollowVolume(volume.c_str());
    }
}

}  // namespace

PLT_MediaRenderer::PLT_MediaRenderer(const char* friendlyName, bool showIp, const char* uuid,
                                     unsigned int port, bool portRebind)
    : PLT_DeviceHost("/", uuid != nullptr ? uuid : "", "urn:schemas-upnp-org:device:MediaRenderer:1",
                     friendlyName != nullptr ? friendlyName : "", showIp, static_cast<unsigned short>(port),
                     portRebind) {
    m_ModelDescription = "Media Renderer";
    m_ModelName = "Media Renderer";
    m_ModelNumber = "1";
    m_Manufacturer = "Generic";
}

PLT_MediaRenderer::~PLT_MediaRenderer() {
    std::lock_guard<std::mutex> hold(g_followersLock);
    g_followers.erase(std::remove(g_followers.begin(), g_followers.end(), this), g_followers.end());
}

void PLT_MediaRenderer::FollowVolume(const char* volume) {
    if (m_RenderingControl != nullptr) {
        m_RenderingControl->SetStateVariable("Volume", volume);
    }
}

NPT_Result PLT_MediaRenderer::SetupServices() {
    static const Initial kAvt[] = {
        {"TransportState", "NO_MEDIA_PRESENT"},
        {"TransportStatus", "OK"},
        {"TransportPlaySpeed", "1"},
        {"NumberOfTracks", "0"},
        {"CurrentTrack", "0"},
        {"CurrentTrackDuration", "00:00:00"},
        {"CurrentMediaDuration", "00:00:00"},
        {"CurrentTrackMetaData", ""},
        {"CurrentTrackURI", ""},
        {"AVTransportURI", ""},
        {"AVTransportURIMetaData", ""},
        {"NextAVTransportURI", "NOT_IMPLEMENTED"},
        {"NextAVTransportURIMetaData", "NOT_IMPLEMENTED"},
        {"RelativeTimePosition", "00:00:00"},
        {"AbsoluteTimePosition", "00:00:00"},
        {"RelativeCounterPosition", "2147483647"},
        {"AbsoluteCounterPosition", "2147483647"},
        {"CurrentTransportActions", "Play,Pause,Stop,Seek,Next,Previous"},
        {"PossiblePlaybackStorageMedia", "NONE,NETWORK,HDD,CD-DA,UNKNOWN"},
        {"PlaybackStorageMedium", "NONE"},
        {"PossibleRecordStorageMedia", "NOT_IMPLEMENTED"},
        {"RecordStorageMedium", "NOT_IMPLEMENTED"},
        {"RecordMediumWriteStatus", "NOT_IMPLEMENTED"},
        {"PossibleRecordQualityModes", "NOT_IMPLEMENTED"},
        {"CurrentRecordQualityMode", "NOT_IMPLEMENTED"},
        {"CurrentPlayMode", "NORMAL"},
    };
    static const Initial kCm[] = {
        {"CurrentConnectionIDs", "0"},
        {"SourceProtocolInfo", ""},
        {"SinkProtocolInfo", "http-get:*:audio/mpeg:DLNA.ORG_PN=MP3"},
        {"A_ARG_TYPE_ConnectionStatus", "OK"},
        {"A_ARG_TYPE_ConnectionManager", "/"},
        {"A_ARG_TYPE_Direction", "Input"},
        {"A_ARG_TYPE_ProtocolInfo", "http-get:*:*:*"},
        {"A_ARG_TYPE_ConnectionID", "0"},
        {"A_ARG_TYPE_AVTransportID", "0"},
        {"A_ARG_TYPE_RcsID", "0"},
    };

    PLT_Service* avt = nullptr;
    PLT_Service* cm = nullptr;
    PLT_Service* rcs = nullptr;
    if (NPT_FAILED(addService(this, kAVTransport, "urn:upnp-org:serviceId:AVTransport", "AVTransport",
                              RDR_AVTransportSCPD, kAvt, sizeof kAvt / sizeof kAvt[0], &avt)) ||
        NPT_FAILED(avt->SetStateVariableRate("LastChange", NPT_TimeInterval(0.2)))) {
        return NPT_FAILURE;
    }
    if (NPT_FAILED(addService(this, "urn:schemas-upnp-org:service:ConnectionManager:1",
                              "urn:upnp-org:serviceId:ConnectionManager", "ConnectionManager",
                              RDR_ConnectionManagerSCPD, kCm, sizeof kCm / sizeof kCm[0], &cm))) {
        return NPT_FAILURE;
    }

    // The TV's volume, asked once; "25" while the platform knows none.
    int volume = pemora::ipc::QuorinClient::getInstance().getVolume();
    std::string volumeText = volume > 0 ? std::to_string(volume) : "25";
    const Initial kRcs[] = {
        {"Mute", "0"},
        {"Volume", volumeText.c_str()},
        {"VolumeDB", "0"},
        {"PresetNameList", "FactoryDefaults"},
        {"A_ARG_TYPE_Channel", "Master"},
        {"A_ARG_TYPE_InstanceID", "0"},
        {"A_ARG_TYPE_PresetName", "FactoryDefaults"},
    };
    if (NPT_FAILED(addService(this, kRenderingControl, "urn:upnp-org:serviceId:RenderingControl",
                              "RenderingControl", RDR_RenderingControlSCPD, kRcs,
                              sizeof kRcs / sizeof kRcs[0], &rcs)) ||
        NPT_FAILED(rcs->SetStateVariableRate("LastChange", NPT_TimeInterval(0.2)))) {
        return NPT_FAILURE;
    }
    static const char* const kChannelled[] = {"Mute", "Volume", "VolumeDB"};
    for (const char* name : kChannelled) {
        rcs->SetStateVariableExtraAttribute(name, "Channel", "Master");
    }
    // The TV's volume changes on the TV's own path too (remote, application):
    // control points see it in LastChange without asking.
    std::lock_guard<std::mutex> hold(g_followersLock);
    m_RenderingControl = rcs;
    if (std::find(g_followers.begin(), g_followers.end(), this) == g_followers.end()) {
        g_followers.push_back(this);
    }
    pemora::ipc::QuorinClient::getInstance().addEventListener(pemora::ipc::CB_EVT_TYPE_VOLUME,
                                                              onPlatformVolume);
    return NPT_SUCCESS;
}

NPT_Result PLT_MediaRenderer::OnAction(PLT_ActionReference& action, const PLT_HttpRequestContext&) {
    const NPT_String& name = action->GetActionDesc().GetName();
    const NPT_String& type = action->GetActionDesc().GetService()->GetServiceType();
    const bool avt = type == kAVTransport;
    if (avt || type == kRenderingControl) {
        NPT_String instance;
        if (NPT_FAILED(action->GetArgumentValue("InstanceID", instance)) || instance != "0") {
            action->SetError(avt ? 718 : 702, "Not valid InstanceID");
            return NPT_FAILURE;
        }
    }
    if (NPT_FAILED(action->VerifyArguments())) {
        return NPT_FAILURE;
    }

    typedef NPT_Result (PLT_MediaRenderer::*Handler)(PLT_ActionReference&);
    static const struct {
        const char* name;
        Handler handler;
    } kDispatch[] = {
        {"GetCurrentConnectionInfo", &PLT_MediaRenderer::OnGetCurrentConnectionInfo},
        {"Next", &PLT_MediaRenderer::OnNext},
        {"Pause", &PLT_MediaRenderer::OnPause},
        {"Play", &PLT_MediaRenderer::OnPlay},
        {"Previous", &PLT_MediaRenderer::OnPrevious},
        {"Seek", &PLT_MediaRenderer::OnSeek},
        {"Stop", &PLT_MediaRenderer::OnStop},
        {"SetAVTransportURI", &PLT_MediaRenderer::OnSetAVTransportURI},
        {"SetPlayMode", &PLT_MediaRenderer::OnSetPlayMode},
        {"SetVolume", &PLT_MediaRenderer::OnSetVolume},
        {"SetVolumeDB", &PLT_MediaRenderer::OnSetVolumeDB},
        {"GetVolumeDBRange", &PLT_MediaRenderer::OnGetVolumeDBRange},
        {"SetMute", &PLT_MediaRenderer::OnSetMute},
        {"GetVolume", &PLT_MediaRenderer::OnGetVolume},
    };
    for (const auto& d : kDispatch) {
        if (name.Compare(d.name, true) == 0) {
            return (this->*d.handler)(action);
        }
    }
    if (NPT_FAILED(action->SetArgumentsOutFromStateVariable())) {
        action->SetError(401, "No Such Action.");
        return NPT_FAILURE;
    }
    return NPT_SUCCESS;
}

#define RDR_FORWARD(op)                                                                    \
    NPT_Result PLT_MediaRenderer::op(PLT_ActionReference& action) {                        \
        return m_Delegate != nullptr ? m_Delegate->op(action) : NPT_ERROR_NOT_IMPLEMENTED; \
    }

RDR_FORWARD(OnGetCurrentConnectionInfo)
RDR_FORWARD(OnNext)
RDR_FORWARD(OnPause)
RDR_FORWARD(OnPlay)
RDR_FORWARD(OnPrevious)
RDR_FORWARD(OnSeek)
RDR_FORWARD(OnStop)
RDR_FORWARD(OnSetAVTransportURI)
RDR_FORWARD(OnSetPlayMode)
RDR_FORWARD(OnSetVolume)
RDR_FORWARD(OnSetVolumeDB)
RDR_FORWARD(OnGetVolumeDBRange)
RDR_FORWARD(OnSetMute)
RDR_FORWARD(OnGetVolume)
