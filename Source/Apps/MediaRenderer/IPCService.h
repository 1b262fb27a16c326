#pragma once
// The renderer's JSON method-call service "DLNA": two methods that resume or
// pause the current playback, and the events of every transport step.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <json/json.h>

enum DlnaEvtType {
    DLNA_EVT_TYPE_DMR = 0,
};

enum DlnaEvt {
    DLNA_EVT_SET_URI = 0,  // SetAVTransportURI, Seek
    DLNA_EVT_PAUSE = 1,
    DLNA_EVT_PLAY = 2,
    DLNA_EVT_TIME = 3,    // {"time": "{\"durTime\":...,\"curTime\":...}"}
    DLNA_EVT_STOP = 4,    // Stop, end of stream
    DLNA_EVT_ERROR = 5,   // player error, video not supported
    DLNA_EVT_VOLUME = 6,  // {"volume": n}
};

class IPCService {
public:
    static IPCService& getInstance();
    ~IPCService();
    IPCService(const IPCService&) = delete;
    IPCService& operator=(const IPCService&) = delete;

    // Publishes "DLNA" with its methods and serves it on the library's threads.
    bool startLoop();
    void eventCallback(DlnaEvtType type, DlnaEvt id, Json::Value& data);

    bool DMRPlay(const Json::Value& param, Json::Value& result);
    bool DMRPause(const Json::Value& param, Json::Value& result);

    // On the service's worker, if `player` is still the delegate's current one:
    // pauses it after an error, or marks the transport STOPPED at its end.
    void postPause(unsigned long player);
    void postEnd(unsigned long player);

private:
    IPCService() = default;
    void post(unsigned long player, bool pause);
    void worker();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::pair<unsigned long, bool>> m_jobs;  // (player, pause or end)
    std::thread m_worker;
    bool m_quit = false;
};

// The player's notification function (registered at start-up with regNotifyCallback).
void dmrCallbackHandler(int code, int extra1, int extra2);
