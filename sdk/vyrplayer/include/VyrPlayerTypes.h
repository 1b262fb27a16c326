#pragma once
// Types of the outside player libraries (libvyrplayer, libvyrimageplayer):
// report codes, error codes, display ratios and the media records they share
// with their callers.
#include <cstdint>

typedef enum {
    E_VYR_MEDIA_PLAYER_NOTIFY_ERROR = 11000,
    E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED = 11001,
    E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED = 11002,
    E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING = 11003,
    E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED = 11004,
    E_VYR_MEDIA_PLAYER_NOTIFY_INFO = 11005,
    E_VYR_MEDIA_PLAYER_NOTIFY_BUFFER_UPDATE = 11006,
    E_VYR_MEDIA_PLAYER_NOTIFY_PLAYER_STATE_CHANGED = 11007,
    E_VYR_MEDIA_PLAYER_NOTIFY_BURRERING = 11008,
    E_VYR_MEDIA_PLAYER_NOTIFY_PLAY_POSITION = 11009,  // first extra: position in ms
    E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT = 11010,
    E_VYR_MEDIA_PLAYER_NOTIFY_AUDIO_NOT_SUPPORT = 11011,
    E_VYR_MEDIA_PLAYER_NOTIFY_DURATION_CHANGED = 11012,
    E_VYR_MEDIA_PLAYER_NOTIFY_STATE_STOP = 11013,
    E_VYR_MEDIA_PLAYER_NOTIFY_STATE_RESUME = 11014,
    E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PAUSE = 11015,
    E_VYR_MEDIA_PLAYER_NOTIFY_ROTATE_CHANGED = 11016,
    E_VYR_MEDIA_PLAYER_NOTIFY_STATE_UI_PAUSE = 11017,
    E_VYR_MEDIA_PLAYER_NOTIFY_GET_IMAGE_AGAIN = 11018,
    E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_BEGIN = 11019,
} VYR_MEDIA_PLAYER_NOTIFY_E;

typedef enum {
    E_VYR_MEDIA_PLAYER_ERROR_UNKOWN = 10000,
    E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT = 10001,
    E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT = 10002,
    E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC = 10003,
    E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC = 10004,
    E_VYR_MEDIA_PLAYER_ERROR_STATE = 10005,
    E_VYR_MEDIA_PLAYER_ERROR_NOMEM = 10006,
    E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS = 10007,
    E_VYR_MEDIA_PLAYER_ERROR_ASYNC = 10008,
    E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_SEEK = 10009,
    E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_TEXT_CODEC = 10010,
    E_VYR_MEDIA_PLAYER_ERROR_SUBTILE_NOT_FOUND = 10011,
} VYR_MEDIA_PLAYER_ERROR_E;

typedef enum {
    E_VYR_DISPLAY_RATIO_4TO3 = 0,
    E_VYR_DISPLAY_RATIO_16TO9 = 2,
    E_VYR_DISPLAY_RATIO_AUTO = 4,
    E_VYR_DISPLAY_RATIO_ERROR = 8,
} VYR_DISP_RATIO_E;

// The players' report function: code, first extra, second extra. Reports of
// the image player carry 1 in both extras.
typedef void (*pfnVyrPlayerMSGHandler)(int msg, int ext1, int ext2);

// Play states of MediaPlayer::getPlayState and ImagePlayer::isPlaying; above
// VYR_PLAYER_STATE_PREPARED something is on screen.
enum {
    VYR_PLAYER_STATE_IDLE = 0,
    VYR_PLAYER_STATE_PREPARED = 1,
    VYR_PLAYER_STATE_PLAYING = 2,
    VYR_PLAYER_STATE_PAUSED = 3,
};

// A track index with its name (language or title).
typedef struct {
    int32_t index;
    char name[128];
} HX_MM_IndexNameParam;

// The players' media-information record; reserved bytes hold what the
// players keep for themselves.
typedef struct {
    uint32_t reserved0;
    uint32_t is_dolbymode;
    uint32_t reserved1;
    char title[1024];
    char album[128];
    char reserved2[256];
    char year[128];
    char size[128];
    char reserved3[388];
    // movie
    uint32_t nVideoNum;
    int32_t nVideoIndex;
    uint32_t nAudioNum;
    int32_t nAudioIndex;
    uint32_t nSubtitleNum;
    int32_t nSubtitleIndex;
    uint32_t reserved4[2];
    int64_t nDurationMS;
    bool bSupportRandomSeek;
    char reserved5[7];
    uint32_t frameRate;
    uint32_t width;
    uint32_t height;
    char videoCodecName[128];
    char audioCodecName[128];
    char reserved6[132];
    // music
    uint32_t duration;
    uint32_t reserved7;
    char frequency[128];
    char bitRate[128];
    bool isSeekable;
    char aCodec[128];
    char reserved8[3];
    // photo
    char resolution[128];
    char vCodec[128];
    bool hasThumbnail;
    char reserved9[7];
    char photoSize[128];
    char reserved10[4];
} HX_MM_IMediaInfo;
