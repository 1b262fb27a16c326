#pragma once
// libvyrplayer: the outside audio and video player, a singleton over one
// GStreamer playbin with headless sinks. Every method may be called from any
// thread. Reports go to the registered function on the player's own thread.
#include <atomic>
#include <memory>
#include <string>

#include "VyrPlayerControls.h"
#include "VyrPlayerTypes.h"

class VyrPlaybin;

class MediaPlayer {
public:
    static MediaPlayer* Instance();

    // Pending start position in ms, applied by the caller when playback begins.
    static std::atomic<int> m_time;
    // Artist of the current media (new[]), handed over to whoever takes it.
    std::atomic<char*> artist{nullptr};

    int regMediaPlayerMSGHandler(pfnVyrPlayerMSGHandler handler);
    int initCheck();
    int runMainloop();
    // A file path or URI; null, empty or a missing file is refused (-1).
    int setDataSource(const char* uri, const char* subtitleUri);
    int prepare();
    int start();
    int pause();
    int resume();
    int stop();
    int reset();
    int release();
    int seekTo(int positionMs);
    int getDuration();
    int getCurPosition();
    int setPlaySpeed(double speed);
    int setVideoDispRatio(VYR_DISP_RATIO_E ratio);
    // 0; leaves *ratio alone while no ratio was set.
    int getVideoDispRatio(VYR_DISP_RATIO_E* ratio);
    int setAudioTrackByIndex(int index);
    int getAudioCount();
    // Name (language) of track param->index; kind "subtitle" for a text track, else audio.
    int getMediaLang(HX_MM_IndexNameParam* param, const char* kind);
    // Codec of audio track `index` into `codec` (128 bytes).
    int getAudioCodecType(char* codec, int index);
    // Current track of kind "audio", "video" or "subtitle".
    int getCurMediaIndex(int* index, const char* kind);
    int setSubtitleTrackByIndex(int index);
    int getSubtitleCount();
    int getSubtitleName(HX_MM_IndexNameParam* param);
    int isSubtitleEnabled(bool* enabled);
    int getImagDate(std::string& text);
    // 1 playing, 0 not, -1 without a media.
    int isPlaying();
    int getPlayState();
    int getMediaInfo(HX_MM_IMediaInfo* info);

    // Test controls.
    VyrPlayerControls& controls() { return m_controls; }
    // Delivers a report as the player would.
    void injectReport(int msg, int ext1, int ext2);

private:
    MediaPlayer();
    VyrPlayerControls m_controls;
    std::unique_ptr<VyrPlaybin> m_playbin;
    std::atomic<int> m_ratio{-1};
};
