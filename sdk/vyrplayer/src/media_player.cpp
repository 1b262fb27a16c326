#include "MediaPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "player_forced.h"
#include "vyr_playbin.h"

namespace {

void copyText(char* field, size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

const char* orNull(const char* s) {
    return s != nullptr ? s : "(null)";
}

}  // namespace

std::atomic<int> MediaPlayer::m_time{0};

MediaPlayer::MediaPlayer() : m_controls("MediaPlayer"), m_playbin(new VyrPlaybin("MediaPlayer", false)) {
    m_playbin->setArtistSink([this](const std::string& a) {
        char* text = new char[a.size() + 1];
        std::memcpy(text, a.c_str(), a.size() + 1);
        delete[] artist.exchange(text);
    });
    if (m_controls.loadScriptFromEnv()) {
        std::string text;
        if (m_controls.forcedText("artist", &text)) {
            char* a = new char[text.size() + 1];
            std::memcpy(a, text.c_str(), text.size() + 1);
            artist.store(a);
        }
    }
}

MediaPlayer* MediaPlayer::Instance() {
    // Never destroyed: its loop thread may still report while the process exits.
    static MediaPlayer* const instance = new MediaPlayer();
    return instance;
}

int MediaPlayer::regMediaPlayerMSGHandler(pfnVyrPlayerMSGHandler handler) {
    m_controls.log("regMediaPlayerMSGHandler");
    m_playbin->setHandler(handler);
    return 0;
}

int MediaPlayer::initCheck() {
    m_controls.log("initCheck");
    VYR_FORCED("initCheck");
    return VyrPlaybin::initGst() ? 0 : -1;
}

int MediaPlayer::runMainloop() {
    m_controls.log("runMainloop");
    VYR_FORCED("runMainloop");
    return m_playbin->startLoop() ? 0 : -1;
}

int MediaPlayer::setDataSource(const char* uri, const char* subtitleUri) {
    m_controls.log(std::string("setDataSource ") + orNull(uri) + " " + orNull(subtitleUri));
    VYR_FORCED("setDataSource");
    return m_playbin->setUri(uri);
}

int MediaPlayer::prepare() {
    m_controls.log("prepare");
    // "Still pre-rolling" is the real player's answer for a slow source: it
    // pre-rolls all the same and reports PREPARED later.
    int forced = 0;
    if (m_controls.forcedResult("prepare", &forced) && forced == E_VYR_MEDIA_PLAYER_ERROR_ASYNC) {
        const int rc = m_playbin->prepare();
        return rc != 0 ? rc : forced;
    }
    VYR_FORCED("prepare");
    return m_playbin->prepare();
}

int MediaPlayer::start() {
    m_controls.log("start");
    VYR_FORCED("start");
    return m_playbin->play();
}

int MediaPlayer::pause() {
    m_controls.log("pause");
    VYR_FORCED("pause");
    int rc = m_playbin->pause();
    if (rc == 0) {
        m_playbin->report(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PAUSE, 0);
    }
    return rc;
}

int MediaPlayer::resume() {
    m_controls.log("resume");
    VYR_FORCED("resume");
    int rc = m_playbin->play();
    if (rc == 0) {
        m_playbin->report(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_RESUME, 0);
    }
    return rc;
}

int MediaPlayer::stop() {
    m_controls.log("stop");
    VYR_FORCED("stop");
    int rc = m_playbin->halt();
    if (rc == 0) {
        m_playbin->report(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_STOP, 0);
    }
    return rc;
}

int MediaPlayer::reset() {
    m_controls.log("reset");
    VYR_FORCED("reset");
    return m_playbin->reset();
}

int MediaPlayer::release() {
    m_controls.log("release");
    VYR_FORCED("release");
    return m_playbin->reset();
}

int MediaPlayer::seekTo(int positionMs) {
    m_controls.log("seekTo " + std::to_string(positionMs));
    VYR_FORCED("seekTo");
    return m_playbin->seek(positionMs);
}

int MediaPlayer::getDuration() {
    m_controls.log("getDuration");
    VYR_FORCED("getDuration");
    return m_playbin->durationMs();
}

int MediaPlayer::getCurPosition() {
    VYR_FORCED("getCurPosition");
    return m_playbin->positionMs();
}

int MediaPlayer::setPlaySpeed(double speed) {
    char text[64];
    std::snprintf(text, sizeof(text), "setPlaySpeed %g", speed);
    m_controls.log(text);
    VYR_FORCED("setPlaySpeed");
    return m_playbin->setRate(speed);
}

int MediaPlayer::setVideoDispRatio(VYR_DISP_RATIO_E ratio) {
    m_controls.log("setVideoDispRatio " + std::to_string(static_cast<int>(ratio)));
    VYR_FORCED("setVideoDispRatio");
    m_ratio.store(static_cast<int>(ratio));
    return 0;
}

int MediaPlayer::getVideoDispRatio(VYR_DISP_RATIO_E* ratio) {
    m_controls.log("getVideoDispRatio");
    VYR_FORCED("getVideoDispRatio");
    if (ratio == nullptr) {
        return -1;
    }
    int r = m_ratio.load();
    if (r >= 0) {
        *ratio = static_cast<VYR_DISP_RATIO_E>(r);
    }
    return 0;
}

int MediaPlayer::setAudioTrackByIndex(int index) {
    m_controls.log("setAudioTrackByIndex " + std::to_string(index));
    VYR_FORCED("setAudioTrackByIndex");
    if (index < 0 || index >= m_playbin->intProperty("n-audio")) {
        return -1;
    }
    return m_playbin->setIntProperty("current-audio", index);
}

int MediaPlayer::getAudioCount() {
    m_controls.log("getAudioCount");
    VYR_FORCED("getAudioCount");
    return m_playbin->intProperty("n-audio");
}

int MediaPlayer::getMediaLang(HX_MM_IndexNameParam* param, const char* kind) {
    m_controls.log("getMediaLang " + std::to_string(param != nullptr ? param->index : -1) + " " +
                   orNull(kind));
    if (param == nullptr) {
        return -1;
    }
    std::string text;
    bool subtitle = kind != nullptr && std::strcmp(kind, "subtitle") == 0;
    if (!m_controls.forcedText("getMediaLang", &text) &&
        !m_playbin->trackTag(subtitle ? "get-text-tags" : "get-audio-tags", param->index,
                             GST_TAG_LANGUAGE_CODE, &text)) {
        VYR_FORCED("getMediaLang");
        return -1;
    }
    copyText(param->name, sizeof(param->name), text);
    VYR_FORCED("getMediaLang");
    return 0;
}

int MediaPlayer::getAudioCodecType(char* codec, int index) {
    m_controls.log("getAudioCodecType " + std::to_string(index));
    if (codec == nullptr) {
        return -1;
    }
    std::string text;
    if (!m_controls.forcedText("getAudioCodecType", &text) &&
        !m_playbin->trackTag("get-audio-tags", index, GST_TAG_AUDIO_CODEC, &text)) {
        VYR_FORCED("getAudioCodecType");
        return -1;
    }
    copyText(codec, 128, text);
    VYR_FORCED("getAudioCodecType");
    return 0;
}

int MediaPlayer::getCurMediaIndex(int* index, const char* kind) {
    m_controls.log(std::string("getCurMediaIndex ") + orNull(kind));
    if (index == nullptr) {
        return -1;
    }
    VYR_FORCED("getCurMediaIndex");
    const char* prop = "current-audio";
    if (kind != nullptr && std::strcmp(kind, "subtitle") == 0) {
        prop = "current-text";
    } else if (kind != nullptr && std::strcmp(kind, "video") == 0) {
        prop = "current-video";
    }
    int v = m_playbin->intProperty(prop);
    if (v < 0) {
        return -1;
    }
    *index = v;
    return 0;
}

int MediaPlayer::setSubtitleTrackByIndex(int index) {
    m_controls.log("setSubtitleTrackByIndex " + std::to_string(index));
    VYR_FORCED("setSubtitleTrackByIndex");
    if (index < 0 || index >= m_playbin->intProperty("n-text")) {
        return -1;
    }
    return m_playbin->setIntProperty("current-text", index);
}

int MediaPlayer::getSubtitleCount() {
    m_controls.log("getSubtitleCount");
    VYR_FORCED("getSubtitleCount");
    return m_playbin->intProperty("n-text");
}

int MediaPlayer::getSubtitleName(HX_MM_IndexNameParam* param) {
    m_controls.log("getSubtitleName " + std::to_string(param != nullptr ? param->index : -1));
    if (param == nullptr) {
        return -1;
    }
    std::string text;
    if (!m_controls.forcedText("getSubtitleName", &text) &&
        !m_playbin->trackTag("get-text-tags", param->index, GST_TAG_LANGUAGE_CODE, &text)) {
        VYR_FORCED("getSubtitleName");
        return -1;
    }
    copyText(param->name, sizeof(param->name), text);
    VYR_FORCED("getSubtitleName");
    return 0;
}

int MediaPlayer::isSubtitleEnabled(bool* enabled) {
    m_controls.log("isSubtitleEnabled");
    if (enabled == nullptr) {
        return -1;
    }
    int rc = 0;
    if (m_controls.forcedResult("isSubtitleEnabled", &rc)) {
        *enabled = true;
        return rc;
    }
    int flags = m_playbin->intProperty("flags");
    if (flags < 0) {
        return -1;
    }
    *enabled = (flags & 0x4) != 0;  // the playbin's text flag
    return 0;
}

int MediaPlayer::getImagDate(std::string& text) {
    m_controls.log("getImagDate");
    std::string date;
    if (!m_controls.forcedText("getImagDate", &date) && !m_playbin->streamTag(GST_TAG_DATE_TIME, &date)) {
        VYR_FORCED("getImagDate");
        return -1;
    }
    text = date;
    VYR_FORCED("getImagDate");
    return 0;
}

int MediaPlayer::isPlaying() {
    m_controls.log("isPlaying");
    VYR_FORCED("isPlaying");
    if (!m_playbin->hasMedia()) {
        return -1;
    }
    return m_playbin->state() == VYR_PLAYER_STATE_PLAYING ? 1 : 0;
}

int MediaPlayer::getPlayState() {
    m_controls.log("getPlayState");
    VYR_FORCED("getPlayState");
    return m_playbin->state();
}

int MediaPlayer::getMediaInfo(HX_MM_IMediaInfo* info) {
    m_controls.log("getMediaInfo");
    if (info == nullptr) {
        return -1;
    }
    VYR_FORCED("getMediaInfo");
    if (m_controls.forcedInfo(info)) {
        return 0;
    }
    if (!m_playbin->hasMedia()) {
        return -1;
    }
    m_playbin->fillInfo(info);
    return 0;
}

void MediaPlayer::injectReport(int msg, int ext1, int ext2) {
    m_controls.log("injectReport " + std::to_string(msg) + " " + std::to_string(ext1) + " " +
                   std::to_string(ext2));
    m_playbin->deliver(msg, ext1, ext2);
}
