#pragma once
// The renderer's UPnP device: urn:schemas-upnp-org:device:MediaRenderer:1 with
// AVTransport, ConnectionManager and RenderingControl. Actions are checked
// (InstanceID, arguments), then handed to the delegate.
#include "plt_device_host.h"
#include "plt_media_renderer_delegate.h"

class PLT_MediaRenderer : public PLT_DeviceHost {
public:
    PLT_MediaRenderer(const char* friendlyName, bool showIp = false, const char* uuid = nullptr,
                      unsigned int port = 0, bool portRebind = false);
    ~PLT_MediaRenderer() override;

    void SetDelegate(PLT_MediaRendererDelegate* delegate) { m_Delegate = delegate; }
    // RenderingControl's Volume, as the platform reports it (after SetupServices).
    void FollowVolume(const char* volume);

    NPT_Result OnAction(PLT_ActionReference& action, const PLT_HttpRequestContext& context) override;

    // ConnectionManager
    virtual NPT_Result OnGetCurrentConnectionInfo(PLT_ActionReference& action);
    // AVTransport
    virtual NPT_Result OnNext(PLT_ActionReference& action);
    virtual NPT_Result OnPause(PLT_ActionReference& action);
    virtual NPT_Result OnPlay(PLT_ActionReference& action);
    virtual NPT_Result OnPrevious(PLT_ActionReference& action);
    virtual NPT_Result OnSeek(PLT_ActionReference& action);
    virtual NPT_Result OnStop(PLT_ActionReference& action);
    virtual NPT_Result OnSetAVTransportURI(PLT_ActionReference& action);
    virtual NPT_Result OnSetPlayMode(PLT_ActionReference& action);
    // RenderingControl
    virtual NPT_Result OnSetVolume(PLT_ActionReference& action);
    virtual NPT_Result OnSetVolumeDB(PLT_ActionReference& action);
    virtual NPT_Result OnGetVolumeDBRange(PLT_ActionReference& action);
    virtual NPT_Result OnSetMute(PLT_ActionReference& action);
    virtual NPT_Result OnGetVolume(PLT_ActionReference& action);

protected:
    NPT_Result SetupServices() override;

private:
    PLT_MediaRendererDelegate* m_Delegate = nullptr;
    PLT_Service* m_RenderingControl = nullptr;
};
