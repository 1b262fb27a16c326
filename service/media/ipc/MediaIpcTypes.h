#pragma once
// Types the media service and its clients exchange, with the player
// records' layout pinned: the interface copies fields by these offsets.
#include <cstddef>
#include <cstdint>

#include "VyrPlayerTypes.h"

namespace media {

// Listener type of an event; the service sends every event as 0.
enum CallbackEvtType : int32_t {
    CALLBACK_EVT_MEDIA = 0,
};

}  // namespace media

// Media kind of getCurrentMediaInfo; any other value is a photo.
enum HX_MediaType {
    HX_MediaType_movie = 1,
    HX_MediaType_music = 2,
    HX_MediaType_photo = 3,
};

static_assert(sizeof(HX_MM_IndexNameParam) == 132, "HX_MM_IndexNameParam layout");
static_assert(offsetof(HX_MM_IndexNameParam, name) == 4, "HX_MM_IndexNameParam layout");

static_assert(sizeof(HX_MM_IMediaInfo) == 3304, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, is_dolbymode) == 4, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, title) == 12, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, album) == 1036, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, year) == 1420, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, size) == 1548, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nVideoNum) == 2064, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nVideoIndex) == 2068, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nAudioNum) == 2072, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nAudioIndex) == 2076, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nSubtitleNum) == 2080, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nSubtitleIndex) == 2084, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, nDurationMS) == 2096, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, bSupportRandomSeek) == 2104, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, frameRate) == 2112, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, width) == 2116, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, height) == 2120, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, videoCodecName) == 2124, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, audioCodecName) == 2252, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, duration) == 2512, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, frequency) == 2520, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, bitRate) == 2648, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, isSeekable) == 2776, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, aCodec) == 2777, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, resolution) == 2908, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, vCodec) == 3036, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, hasThumbnail) == 3164, "HX_MM_IMediaInfo layout");
static_assert(offsetof(HX_MM_IMediaInfo, photoSize) == 3172, "HX_MM_IMediaInfo layout");
