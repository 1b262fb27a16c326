#pragma once
// The TV's main player. Its answers are scripted by tests (Script*), the
// calls that change it are logged (Calls), and Inject hands an event to the
// listener on the caller's thread, which stands for the player's own.
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "TvmwTypes.h"

typedef void (*TVPlayerListener)(unsigned int type, void* data, unsigned int length, void* user);

class CTVPlayer {
public:
    static CTVPlayer* GetMainPlayer();

    // 0 on success (the scripted code otherwise).
    int SetListener(TVPlayerListener listener, void* user = nullptr);
    int RemoveListener();
    int Stop();
    int GetAudioTrackList(std::list<SAudioLanguageInfo>& tracks);
    int SetAudioTrack(int index);
    int ShowSubt(const _SSubtInfo* info);
    int HideSubt();
    int GetSignalPropertyInfo(SDvbSigPropertyInfo* info);
    int GetPlayingProgInfo(STvProgDetailInfo* info);
    // Fills up to *count records and sets *count to the scripted count.
    int GetSubtDetailInfos(_SSubtDetailInfos* infos, int* count);

    // Calls the listener (no lock held, so it may call back into the
    // player); false when none is set.
    bool Inject(unsigned int type, const void* data, unsigned int length);

    void ScriptListenerRc(int rc);
    void ScriptStopRc(int rc);
    void ScriptAudioTracks(const std::list<SAudioLanguageInfo>& tracks);
    // count: what GetSubtDetailInfos reports, which may differ from the records.
    void ScriptSubtitles(const std::vector<_SSubtDetailInfos>& records, int count);
    void ScriptSignal(const SDvbSigPropertyInfo& info, int rc = 0);
    void ScriptPlaying(const STvProgDetailInfo& info, int rc = 0);
    void Reset();

    // "SetAudioTrack 2", "ShowSubt type=1 lang=3 pid=66 ttxLang=0", "HideSubt", "Stop" ...
    std::vector<std::string> Calls();
    void ClearCalls();
    bool HasListener();

private:
    void log(const std::string& call);

    std::mutex m_lock;
    TVPlayerListener m_listener = nullptr;
    void* m_user = nullptr;
    int m_listenerRc = 0;
    int m_stopRc = 0;
    std::list<SAudioLanguageInfo> m_tracks;
    std::vector<_SSubtDetailInfos> m_subt;
    int m_subtCount = 0;
    SDvbSigPropertyInfo m_signal = {};
    int m_signalRc = 0;
    STvProgDetailInfo m_playing = {};
    int m_playingRc = 0;
    std::vector<std::string> m_calls;
};
