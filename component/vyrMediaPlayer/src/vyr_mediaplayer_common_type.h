#pragma once
// Types shared by the media player, the JPEG player and their callers.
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
    E_VYR_MEDIA_PLAYER_NOTIFY_BUTT = 11009,
} VYR_MEDIA_PLAYER_NOTIFY_E;

typedef enum {
    E_VYR_MEDIA_PLAYER_ERROR_NONE = 0,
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
    E_VYR_MEDIA_PLAYER_ERROR_SUBTILE_ACCESS = 10012,
    E_VYR_MEDIA_PLAYER_ERROR_BUTT = 10013,
} VYR_MEDIA_PLAYER_ERROR_E;

typedef enum {
    E_VYR_DISPLAY_RATIO_4TO3 = 0,
    E_VYR_DISPLAY_RATIO_16TO9 = 2,
    E_VYR_DISPLAY_RATIO_AUTO = 4,
    E_VYR_DISPLAY_RATIO_ERROR = 8,
} VYR_DISP_RATIO_E;

typedef struct {
    int32_t i32StartX;
    int32_t i32StartY;
    int32_t i32Width;
    int32_t i32Height;
} VYR_DISP_RECT_S;

typedef struct {
    uint32_t u32TrackId;
    char cVideoType[64];
    uint32_t u32Bps;
    uint32_t u32Width;
    uint32_t u32Height;
    uint8_t ucFps;
    bool bIsSupported;
} VYR_VIDEO_TRACK_INFO_S;

typedef struct {
    char* psUrl;        // the music file
    char* psLyric_all;  // the lyric text (UTF-8), released by the caller with free()
} VYR_MUSIC_LYRIC_INFO_S;

// (notify code, first extra, second extra)
typedef void (*pfnMediaPlayerMSGHandler)(int, int, int);

// Bits of the playbin "flags" property.
typedef enum {
    PLAY_FLAG_VIDEO = (1 << 0),
    PLAY_FLAG_AUDIO = (1 << 1),
    PLAY_FLAG_TEXT = (1 << 2),
    PLAY_FLAG_VIS = (1 << 3),
    PLAY_FLAG_SOFT_VOLUME = (1 << 4),
    PLAY_FLAG_NATIVE_AUDIO = (1 << 5),
    PLAY_FLAG_NATIVE_VIDEO = (1 << 6),
    PLAY_FLAG_DOWNLOAD = (1 << 7),
    PLAY_FLAG_BUFFERING = (1 << 8),
    PLAY_FLAG_DEINTERLACE = (1 << 9),
} PlayFlags;

static_assert(sizeof(VYR_MEDIA_PLAYER_NOTIFY_E) == sizeof(int), "notify codes are int-sized");
static_assert(sizeof(VYR_MEDIA_PLAYER_ERROR_E) == sizeof(int), "error codes are int-sized");
static_assert(sizeof(VYR_DISP_RATIO_E) == sizeof(int), "ratios are int-sized");
