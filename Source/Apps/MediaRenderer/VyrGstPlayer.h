#pragma once
// The renderer's GStreamer player. The pipeline and its state live in one
// process-wide play record (made by setDataSource, freed by stop); a
// VyrGstPlayer is a handle whose thread runs that record's main loop and whose
// operations act on it. One handle at a time: the delegate's current player.
#include "dmr_notify_type.h"
#include "npt_string.h"
#include "npt_thread.h"

class Aml_MediaRenderDelegate;

// Registers the notification function every new play record takes.
void regNotifyCallback(VyrPlayerNotifyFunc notify);

class VyrGstPlayer : public NPT_Thread {
public:
    explicit VyrGstPlayer(Aml_MediaRenderDelegate* delegate);
    ~VyrGstPlayer() override;

    // Builds and starts a new play record for a network URI (http, https, rtsp in
    // any case). Any other text builds nothing; the thread then reports it.
    void setDataSource(NPT_String uri);
    void start();
    void pause();
    // "HH:MM:SS"; any other form seeks to 0.
    void seek(NPT_String& target);
    // The renderer leaves the volume to the TV.
    void setVolume(NPT_String& volume);
    void release();
    // Quits the loop, waits for this handle's thread, then frees the record.
    void stop();
    // Milliseconds; -1 without a pipeline, 0 when the query fails.
    int getDuration();
    int getCurPosition();

    // The position timer's callback: IPC event 3 with duration and position.
    static void notifyPlayerCurTime();

    // Serial number of this handle (unique in the process, never 0).
    unsigned long serial() const { return m_serial; }
    // Serial of the player whose notification is being delivered on the calling
    // thread, 0 outside a notification.
    static unsigned long notifyingPlayer();

protected:
    void Run() override;

private:
    Aml_MediaRenderDelegate* m_delegate;
    unsigned long m_serial;
    // setDataSource refused the URI: the thread reports it instead of running a loop.
    bool m_refused = false;
    VyrPlayerNotifyFunc m_refusedNotify = nullptr;
};
