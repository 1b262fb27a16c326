#include "TVPlayer.h"

#include <algorithm>

CTVPlayer* CTVPlayer::GetMainPlayer() {
    static CTVPlayer player;
    return &player;
}

int CTVPlayer::SetListener(TVPlayerListener listener, void* user) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_listenerRc != 0) {
        return m_listenerRc;
    }
    m_listener = listener;
    m_user = user;
    return 0;
}

int CTVPlayer::RemoveListener() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_listener = nullptr;
    m_user = nullptr;
    return 0;
}

int CTVPlayer::Stop() {
    std::lock_guard<std::mutex> lk(m_lock);
    log("Stop");
    return m_stopRc;
}

int CTVPlayer::GetAudioTrackList(std::list<SAudioLanguageInfo>& tracks) {
    std::lock_guard<std::mutex> lk(m_lock);
    tracks = m_tracks;
    return 0;
}

int CTVPlayer::SetAudioTrack(int index) {
    std::lock_guard<std::mutex> lk(m_lock);
    log("SetAudioTrack " + std::to_string(index));
    return 0;
}

int CTVPlayer::ShowSubt(const _SSubtInfo* info) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (info == nullptr) {
        return -1;
    }
    log("ShowSubt type=" + std::to_string(info->subtType) + " lang=" + std::to_string(info->subtLang) +
        " pid=" + std::to_string(info->subtPid) + " ttxLang=" + std::to_string(info->ttxSubtLang));
    return 0;
}

int CTVPlayer::HideSubt() {
    std::lock_guard<std::mutex> lk(m_lock);
    log("HideSubt");
    return 0;
}

int CTVPlayer::GetSignalPropertyInfo(SDvbSigPropertyInfo* info) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_signalRc == 0) {
        *info = m_signal;
    }
    return m_signalRc;
}

int CTVPlayer::GetPlayingProgInfo(STvProgDetailInfo* info) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_playingRc == 0) {
        *info = m_playing;
    }
    return m_playingRc;
}

int CTVPlayer::GetSubtDetailInfos(_SSubtDetailInfos* infos, int* count) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (infos == nullptr || count == nullptr) {
        return -1;
    }
    size_t n = std::min(m_subt.size(), static_cast<size_t>(std::max(*count, 0)));
    std::copy(m_subt.begin(), m_subt.begin() + n, infos);
    *count = m_subtCount;
    return 0;
}

bool CTVPlayer::Inject(unsigned int type, const void* data, unsigned int length) {
    TVPlayerListener listener;
    void* user;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        listener = m_listener;
        user = m_user;
    }
    if (listener == nullptr) {
        return false;
    }
    listener(type, const_cast<void*>(data), length, user);
    return true;
}

void CTVPlayer::ScriptListenerRc(int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_listenerRc = rc;
}

void CTVPlayer::ScriptStopRc(int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_stopRc = rc;
}

void CTVPlayer::ScriptAudioTracks(const std::list<SAudioLanguageInfo>& tracks) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_tracks = tracks;
}

void CTVPlayer::ScriptSubtitles(const std::vector<_SSubtDetailInfos>& records, int count) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_subt = records;
    m_subtCount = count;
}

void CTVPlayer::ScriptSignal(const SDvbSigPropertyInfo& info, int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_signal = info;
    m_signalRc = rc;
}

void CTVPlayer::ScriptPlaying(const STvProgDetailInfo& info, int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_playing = info;
    m_playingRc = rc;
}

void CTVPlayer::Reset() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_listenerRc = 0;
    m_stopRc = 0;
    m_tracks.clear();
    m_subt.clear();
    m_subtCount = 0;
    m_signal = {};
    m_signalRc = 0;
    m_playing = {};
    m_playingRc = 0;
    m_calls.clear();
}

std::vector<std::string> CTVPlayer::Calls() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_calls;
}

void CTVPlayer::ClearCalls() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_calls.clear();
}

bool CTVPlayer::HasListener() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_listener != nullptr;
}

void CTVPlayer::log(const std::string& call) {
    m_calls.push_back(call);
}
