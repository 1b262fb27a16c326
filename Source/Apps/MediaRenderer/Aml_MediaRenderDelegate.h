#pragma once
// The renderer's delegate: it keeps the one current player and the lock every
// operation on that player takes (the UPnP actions, the IPC methods, the error path).
#include <memory>
#include <mutex>

#include "VyrGstPlayer.h"
#include "npt_string.h"

class Aml_MediaRenderDelegate {
public:
    // The process-wide delegate, built before main runs.
    static Aml_MediaRenderDelegate* getInstance();
    virtual ~Aml_MediaRenderDelegate();
    Aml_MediaRenderDelegate(const Aml_MediaRenderDelegate&) = delete;
    Aml_MediaRenderDelegate& operator=(const Aml_MediaRenderDelegate&) = delete;

    // Under the lock: start() or pause() on the current player when there is one.
    void Play();
    void Pause();
    // Pause() for the error path, skipped unless `player` (a serial) is still current.
    void pauseIfCurrent(unsigned long player);

    // The current player or null; callers hold playerLock().
    VyrGstPlayer* getplayer();
    std::mutex& playerLock() { return m_lock; }

    // With playerLock() held: stop, interrupt, release and discard the current player.
    void discardPlayerLocked();
    // With playerLock() held: a new current player given `uri`, its thread started.
    void openPlayerLocked(const NPT_String& uri);

private:
    Aml_MediaRenderDelegate() = default;

    std::mutex m_lock;
    std::unique_ptr<VyrGstPlayer> m_player;
};
