#pragma once
// One media URI at a time through one playbin; notifications go to the one
// handler the application registers and arrive on the loop thread.
#include "vyr_mediaplayer_common_type.h"

class MediaPlayer {
public:
    static MediaPlayer* Instance();

    int regMediaPlayerMSGHandler(pfnMediaPlayerMSGHandler pfnHandler);
    int initCheck();
    int runMainloop();

    int setDataSource(const char* uri, const char* subUri);
    int prepare();
    int start();
    int pause();
    int resume();
    int isPlaying();
    int stop();
    int reset();
    int release();

    int seekTo(int i32Ms);
    int getDuration();
    int getCurPosition();
    int setPlaySpeed(double setSpeed);

    int setVideoTrackByIndex(int i32idx);
    int setAudioTrackByIndex(int i32idx);
    int setSubtitleTrackByIndex(int i32idx);
    int enableSubtitle(bool onOff);

    int getVideoWidth();
    int getVideoHeight();
    int getVideoDispRatio(VYR_DISP_RATIO_E* peRatio);
    int setVideoDispRatio(VYR_DISP_RATIO_E eRatio);
    int setVideoDispRect(VYR_DISP_RECT_S stRect);
    int getThumbnailDataByUrl(const char* psUri, void* data);

    void getMediaInfo();
    int getMuscicAllRawLyric(VYR_MUSIC_LYRIC_INFO_S* pMusicLyric);

private:
    MediaPlayer() = default;
    static MediaPlayer* m_mediaPlayer;
};
