#pragma once
// The renderer's delegate: it executes the UPnP actions, keeps the one current
// player and the lock every operation on that player takes (the UPnP actions,
// the IPC methods, the error path).
#include <memory>
#include <mutex>

#include "VyrGstPlayer.h"
#include "npt_string.h"
#include "plt_media_renderer_delegate.h"

class Aml_MediaRenderDelegate : public PLT_MediaRendererDelegate {
public:
    // The process-wide delegate, built before main runs.
    static Aml_MediaRenderDelegate* getInstance();
    ~Aml_MediaRenderDelegate() override;
    Aml_MediaRenderDelegate(const Aml_MediaRenderDelegate&) = delete;
    Aml_MediaRenderDelegate& operator=(const Aml_MediaRenderDelegate&) = delete;

    // Actions answer success but for what cannot be done: a URI that is no
    // network stream (716), Play with no media (701); playback errors come
    // later through the player.
    NPT_Result OnGetCurrentConnectionInfo(PLT_ActionReference& action) override;
    NPT_Result OnNext(PLT_ActionReference& action) override;
    NPT_Result OnPause(PLT_ActionReference& action) override;
    NPT_Result OnPlay(PLT_ActionReference& action) override;
    NPT_Result OnPrevious(PLT_ActionReference& action) override;
    NPT_Result OnSeek(PLT_ActionReference& action) override;
    NPT_Result OnStop(PLT_ActionReference& action) override;
    NPT_Result OnSetAVTransportURI(PLT_ActionReference& action) override;
    NPT_Result OnSetPlayMode(PLT_ActionReference& action) override;
    NPT_Result OnSetVolume(PLT_ActionReference& action) override;
    NPT_Result OnSetVolumeDB(PLT_ActionReference& action) override;
    NPT_Result OnGetVolumeDBRange(PLT_ActionReference& action) override;
    NPT_Result OnSetMute(PLT_ActionReference& action) override;
    NPT_Result OnGetVolume(PLT_ActionReference& action) override;
    // STOPPED on the remembered AVTransport service, when there is one.
    virtual void setStopStatus();

    // Under the lock: start() or pause() on the current player when there is one.
    void Play();
    void Pause();
    // Pause() for the error path, skipped unless `player` (a serial) is still
    // current; the transport is then STOPPED with status ERROR_OCCURRED.
    void pauseIfCurrent(unsigned long player);
    // End of stream of `player`: setStopStatus() when it is still current.
    void stopIfCurrent(unsigned long player);
    // The position report: durations and positions of the remembered service.
    void setPosition(int durationMs, int positionMs);

    // The current player or null; callers hold playerLock().
    VyrGstPlayer* getplayer();
    std::mutex& playerLock() { return m_lock; }

    // With playerLock() held: stop, interrupt, release and discard the current player.
    void discardPlayerLocked();
    // With playerLock() held: a new current player given `uri`, its thread started.
    void openPlayerLocked(const NPT_String& uri);

private:
    Aml_MediaRenderDelegate() = default;
    void remember(PLT_Service* service);

    std::mutex m_lock;
    std::unique_ptr<VyrGstPlayer> m_player;
    // The AVTransport service of the last SetAVTransportURI, Pause, Stop or first Seek.
    std::mutex m_serviceLock;
    PLT_Service* m_service = nullptr;
};
