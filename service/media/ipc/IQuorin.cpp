#include "IQuorin.h"

#include <cstdio>
#include <cstring>

#include <json/json.h>

#include "MediaJson.h"
#include "media_ipc_log.h"

namespace media {
namespace ipc {

IMPLEMENT_META_INTERFACE(Quorin, "media.quorin")

namespace {

// Copies at most size - 1 bytes and ends with a zero byte.
void copyText(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

}  // namespace

std::string mediaInfoToJson(const HX_MM_IMediaInfo& info, int type) {
    Json::Value v(Json::objectValue);
    v["title"] = info.title;
    v["album"] = info.album;
    v["year"] = info.year;
    v["size"] = info.size;
    v["is_dolbymode"] = Json::UInt(info.is_dolbymode);
    if (type == HX_MediaType_movie) {
        VYRMEDIA_LOG("Debug", "playtype == HX_MediaType_movie\n");
        v["nVideoNum"] = Json::UInt(info.nVideoNum);
        v["nAudioNum"] = Json::UInt(info.nAudioNum);
        v["nSubtitleNum"] = Json::UInt(info.nSubtitleNum);
        v["nVideoIndex"] = Json::Int(info.nVideoIndex);
        v["nAudioIndex"] = Json::Int(info.nAudioIndex);
        v["nSubtitleIndex"] = Json::Int(info.nSubtitleIndex);
        v["nDurationMS"] = Json::Int64(info.nDurationMS);
        v["bSupportRandomSeek"] = info.bSupportRandomSeek ? 1 : 0;
        v["frameRate"] = Json::UInt(info.frameRate);
        v["width"] = Json::UInt(info.width);
        v["height"] = Json::UInt(info.height);
        v["videoCodecName"] = info.videoCodecName;
        v["audioCodecName"] = info.audioCodecName;
    } else if (type == HX_MediaType_music) {
        VYRMEDIA_LOG("Debug", "playtype == HX_MediaType_music\n");
        v["duration"] = Json::UInt(info.duration);
        v["frequency"] = info.frequency;
        v["bitRate"] = info.bitRate;
        v["aCodec"] = info.aCodec;
        v["isSeekable"] = info.isSeekable ? 1 : 0;
    } else {
        VYRMEDIA_LOG("Debug", "playtype == HX_MediaType_photo\n");
        v["resolution"] = info.resolution;
        v["vCodec"] = info.vCodec;
        v["hasThumbnail"] = info.hasThumbnail ? 1 : 0;
        v["size"] = info.photoSize;
    }
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, v);
}

bool mediaInfoFromJson(const std::string& json, int type, HX_MM_IMediaInfo* info) {
    Json::Value v;
    if (!parsePeerJson(json, &v) || !v.isObject()) {
        return false;
    }
    // Filled in a copy: a reply with one wrong field leaves the caller's record as it was.
    HX_MM_IMediaInfo out = *info;
    bool ok = readText(v, "title", out.title, sizeof(out.title)) &&
              readText(v, "album", out.album, sizeof(out.album)) &&
              readText(v, "year", out.year, sizeof(out.year)) &&
              readText(v, "size", out.size, sizeof(out.size)) &&
              readUInt(v, "is_dolbymode", &out.is_dolbymode);
    if (type == HX_MediaType_movie) {
        ok = ok && readUInt(v, "nVideoNum", &out.nVideoNum) && readUInt(v, "nAudioNum", &out.nAudioNum) &&
             readUInt(v, "nSubtitleNum", &out.nSubtitleNum) && readInt(v, "nVideoIndex", &out.nVideoIndex) &&
             readInt(v, "nAudioIndex", &out.nAudioIndex) &&
             readInt(v, "nSubtitleIndex", &out.nSubtitleIndex) &&
             readInt64(v, "nDurationMS", &out.nDurationMS) &&
             readFlag(v, "bSupportRandomSeek", &out.bSupportRandomSeek) &&
             readUInt(v, "frameRate", &out.frameRate) && readUInt(v, "width", &out.width) &&
             readUInt(v, "height", &out.height) &&
             readText(v, "videoCodecName", out.videoCodecName, sizeof(out.videoCodecName)) &&
             readText(v, "audioCodecName", out.audioCodecName, sizeof(out.audioCodecName));
    } else if (type == HX_MediaType_music) {
        ok = ok && readUInt(v, "duration", &out.duration) &&
             readText(v, "frequency", out.frequency, sizeof(out.frequency)) &&
             readText(v, "bitRate", out.bitRate, sizeof(out.bitRate)) &&
             readText(v, "aCodec", out.aCodec, sizeof(out.aCodec)) &&
             readFlag(v, "isSeekable", &out.isSeekable);
    } else {
        ok = ok && readText(v, "resolution", out.resolution, sizeof(out.resolution)) &&
             readText(v, "vCodec", out.vCodec, sizeof(out.vCodec)) &&
             readFlag(v, "hasThumbnail", &out.hasThumbnail) &&
             readText(v, "size", out.photoSize, sizeof(out.photoSize));
    }
    if (!ok) {
        VYRMEDIA_LOG("Warning", "media information reply refused\n");
        return false;
    }
    *info = out;
    return true;
}

// ---- proxy ----

BpQuorin::BpQuorin(const android::sp<android::IBinder>& remote) : BpInterface<IQuorin>(remote) {}

void BpQuorin::call(uint32_t code, const android::Parcel& data, android::Parcel* reply) {
    // The status is not looked at: a dead service reads as an empty reply.
    remote()->transact(code, data, reply, 0);
}

int BpQuorin::callInt(uint32_t code, const android::Parcel& data) {
    android::Parcel reply;
    call(code, data, &reply);
    return reply.readInt32();
}

int BpQuorin::callText(uint32_t code, const android::Parcel& data, char* out, size_t size) {
    android::Parcel reply;
    call(code, data, &reply);
    int rc = reply.readInt32();
    const char* text = reply.readCString();
    if (out != nullptr) {
        copyText(out, size, text);
    }
    return rc;
}

#define BPQ_BEGIN()       \
    VYRMEDIA_ENTER();     \
    android::Parcel data; \
    data.writeInterfaceToken(IQuorin::getInterfaceDescriptor())

bool BpQuorin::connect(const android::sp<ICallback>& cb) {
    BPQ_BEGIN();
    data.writeStrongBinder(android::IInterface::asBinder(cb));
    bool ok = callInt(QUORIN_CONNECT, data) == 1;
    VYRMEDIA_LEAVE();
    return ok;
}

void BpQuorin::disconnect() {
    BPQ_BEGIN();
    android::Parcel reply;
    call(QUORIN_DISCONNECT, data, &reply);
    VYRMEDIA_LEAVE();
}

int BpQuorin::getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type) {
    BPQ_BEGIN();
    data.writeInt32(static_cast<int32_t>(type));
    android::Parcel reply;
    call(QUORIN_GET_CURRENT_MEDIA_INFO, data, &reply);
    int rc = 0;
    if (reply.readInt32() == 1) {
        android::String8 json = reply.readString8();
        if (info != nullptr && mediaInfoFromJson(std::string(json.c_str(), json.size()), type, info)) {
            rc = 1;
        }
    }
    VYRMEDIA_LEAVE();
    return rc;
}

#define BPQ_INT_NOARG(method, code)   \
    int BpQuorin::method() {          \
        BPQ_BEGIN();                  \
        int rc = callInt(code, data); \
        VYRMEDIA_LEAVE();             \
        return rc;                    \
    }
#define BPQ_INT_INTARG(method, type, code)            \
    int BpQuorin::method(type value) {                \
        BPQ_BEGIN();                                  \
        data.writeInt32(static_cast<int32_t>(value)); \
        int rc = callInt(code, data);                 \
        VYRMEDIA_LEAVE();                             \
        return rc;                                    \
    }

BPQ_INT_NOARG(getDuration, QUORIN_GET_DURATION)
BPQ_INT_NOARG(resumePlay, QUORIN_RESUME_PLAY)
BPQ_INT_NOARG(pause, QUORIN_PAUSE)
BPQ_INT_NOARG(getAudioCount, QUORIN_GET_AUDIO_COUNT)
BPQ_INT_NOARG(getSubtitleCount, QUORIN_GET_SUBTITLE_COUNT)
BPQ_INT_NOARG(getMediaState, QUORIN_GET_MEDIA_STATE)
BPQ_INT_INTARG(setVideoDispRatio, VYR_DISP_RATIO_E, QUORIN_SET_VIDEO_DISP_RATIO)
BPQ_INT_INTARG(setAudioTrackByIndex, int, QUORIN_SET_AUDIO_TRACK_BY_INDEX)
BPQ_INT_INTARG(setSubtitleTrackByIndex, int, QUORIN_SET_SUBTITLE_TRACK_BY_INDEX)
BPQ_INT_INTARG(seekTo, int, QUORIN_SEEK_TO)
BPQ_INT_INTARG(photosetRotate, int, QUORIN_PHOTO_SET_ROTATE)

int BpQuorin::setSpeed(double speed) {
    BPQ_BEGIN();
    data.writeDouble(speed);
    int rc = callInt(QUORIN_SET_SPEED, data);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getVideoDispRatio(VYR_DISP_RATIO_E* ratio) {
    BPQ_BEGIN();
    android::Parcel reply;
    call(QUORIN_GET_VIDEO_DISP_RATIO, data, &reply);
    int rc = reply.readInt32();
    if (rc == 0) {
        int r = reply.readInt32();
        if (ratio != nullptr) {
            *ratio = static_cast<VYR_DISP_RATIO_E>(r);
        }
    }
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getMediaLang(HX_MM_IndexNameParam* param, const char* lang) {
    BPQ_BEGIN();
    data.writeCString(lang != nullptr ? lang : "");
    data.writeInt32(param != nullptr ? param->index : 0);
    int rc = callText(QUORIN_GET_MEDIA_LANG, data, param != nullptr ? param->name : nullptr,
                      sizeof(HX_MM_IndexNameParam::name));
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getAudioCodecType(char* codec, int index) {
    BPQ_BEGIN();
    data.writeInt32(index);
    int rc = callText(QUORIN_GET_AUDIO_CODEC_TYPE, data, codec, kCodecTextSize);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getCurMediaIndex(int* index, const char* text) {
    BPQ_BEGIN();
    data.writeCString(text != nullptr ? text : "");
    android::Parcel reply;
    call(QUORIN_GET_CUR_MEDIA_INDEX, data, &reply);
    int rc = reply.readInt32();
    int i = reply.readInt32();
    if (index != nullptr) {
        *index = i;
    }
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getSubtitleName(HX_MM_IndexNameParam* param) {
    BPQ_BEGIN();
    data.writeInt32(param != nullptr ? param->index : 0);
    int rc = callText(QUORIN_GET_SUBTITLE_NAME, data, param != nullptr ? param->name : nullptr,
                      sizeof(HX_MM_IndexNameParam::name));
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::isSubtitleEnabled(bool* enabled) {
    BPQ_BEGIN();
    android::Parcel reply;
    call(QUORIN_IS_SUBTITLE_ENABLED, data, &reply);
    int rc = reply.readInt32();
    bool e = reply.readBool();
    if (enabled != nullptr) {
        *enabled = e;
    }
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getartist(char* artist) {
    BPQ_BEGIN();
    int rc = callText(QUORIN_GET_ARTIST, data, artist, kArtistTextSize);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) {
    BPQ_BEGIN();
    data.writeCString(uri != nullptr ? uri : "");
    data.writeBool(isImage);
    data.writeInt32(startTime);
    data.writeInt32(animationDirection);
    int rc = callInt(QUORIN_START_PLAYING, data);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::stopPlaying(bool isImage, bool frameBufState) {
    BPQ_BEGIN();
    data.writeBool(isImage);
    data.writeBool(frameBufState);
    int rc = callInt(QUORIN_STOP_PLAYING, data);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::release(bool isImage) {
    BPQ_BEGIN();
    data.writeBool(isImage);
    int rc = callInt(QUORIN_RELEASE, data);
    VYRMEDIA_LEAVE();
    return rc;
}

int BpQuorin::getImagDate(std::string& text) {
    BPQ_BEGIN();
    android::Parcel reply;
    call(QUORIN_GET_IMAG_DATE, data, &reply);
    int rc = reply.readInt32();
    android::String8 s = reply.readString8();
    text.assign(s.c_str(), s.size());
    VYRMEDIA_LEAVE();
    return rc;
}

bool BpQuorin::playerIsShowing() {
    BPQ_BEGIN();
    android::Parcel reply;
    call(QUORIN_PLAYER_IS_SHOWING, data, &reply);
    bool showing = reply.readBool();
    VYRMEDIA_LEAVE();
    return showing;
}

// ---- stub ----

android::status_t BnQuorin::onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                       uint32_t flags) {
    VYRMEDIA_ENTER();
    VYRMEDIA_LOG("Debug", "BnQuorin onTransact code: %d\n", static_cast<int>(code));
    if (!data.checkInterface(this)) {
        return -1;
    }
    switch (code) {
        case QUORIN_CONNECT: {
            android::sp<ICallback> cb = ICallback::asInterface(data.readStrongBinder());
            reply->writeInt32(connect(cb) ? 1 : 0);
            break;
        }
        case QUORIN_DISCONNECT:
            disconnect();
            break;
        case QUORIN_GET_CURRENT_MEDIA_INFO: {
            int type = data.readInt32();
            HX_MM_IMediaInfo info;
            std::memset(&info, 0, sizeof(info));
            int rc = getCurrentMediaInfo(&info, static_cast<HX_MediaType>(type));
            reply->writeInt32(rc);
            if (rc != 0) {
                std::string json = mediaInfoToJson(info, type);
                reply->writeString8(json.data(), json.size());
            }
            break;
        }
        case QUORIN_GET_DURATION:
            reply->writeInt32(getDuration());
            break;
        case QUORIN_RESUME_PLAY:
            reply->writeInt32(resumePlay());
            break;
        case QUORIN_PAUSE:
            reply->writeInt32(pause());
            break;
        case QUORIN_SET_SPEED:
            reply->writeInt32(setSpeed(data.readDouble()));
            break;
        case QUORIN_SET_VIDEO_DISP_RATIO:
            reply->writeInt32(setVideoDispRatio(static_cast<VYR_DISP_RATIO_E>(data.readInt32())));
            break;
        case QUORIN_GET_VIDEO_DISP_RATIO: {
            VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_ERROR;
            int rc = getVideoDispRatio(&ratio);
            reply->writeInt32(rc);
            if (rc == 0) {
                reply->writeInt32(static_cast<int32_t>(ratio));
            }
            break;
        }
        case QUORIN_SET_AUDIO_TRACK_BY_INDEX:
            reply->writeInt32(setAudioTrackByIndex(data.readInt32()));
            break;
        case QUORIN_GET_AUDIO_COUNT:
            reply->writeInt32(getAudioCount());
            break;
        case QUORIN_GET_MEDIA_LANG: {
            const char* lang = data.readCString();
            std::string langText = lang != nullptr ? lang : "";
            HX_MM_IndexNameParam param;
            std::memset(&param, 0, sizeof(param));
            param.index = data.readInt32();
            reply->writeInt32(getMediaLang(&param, langText.c_str()));
            param.name[sizeof(param.name) - 1] = '\0';
            reply->writeCString(param.name);
            break;
        }
        case QUORIN_GET_AUDIO_CODEC_TYPE: {
            char codec[kCodecTextSize] = {};
            int index = data.readInt32();
            reply->writeInt32(getAudioCodecType(codec, index));
            codec[sizeof(codec) - 1] = '\0';
            reply->writeCString(codec);
            break;
        }
        case QUORIN_GET_CUR_MEDIA_INDEX: {
            const char* text = data.readCString();
            std::string kind = text != nullptr ? text : "";
            int index = 0;
            reply->writeInt32(getCurMediaIndex(&index, kind.c_str()));
            reply->writeInt32(index);
            break;
        }
        case QUORIN_SET_SUBTITLE_TRACK_BY_INDEX:
            reply->writeInt32(setSubtitleTrackByIndex(data.readInt32()));
            break;
        case QUORIN_GET_SUBTITLE_COUNT:
            reply->writeInt32(getSubtitleCount());
            break;
        case QUORIN_GET_SUBTITLE_NAME: {
            HX_MM_IndexNameParam param;
            std::memset(&param, 0, sizeof(param));
            param.index = data.readInt32();
            reply->writeInt32(getSubtitleName(&param));
            param.name[sizeof(param.name) - 1] = '\0';
            reply->writeCString(param.name);
            break;
        }
        case QUORIN_IS_SUBTITLE_ENABLED: {
            bool enabled = false;
            reply->writeInt32(isSubtitleEnabled(&enabled));
            reply->writeBool(enabled);
            break;
        }
        case QUORIN_SEEK_TO:
            reply->writeInt32(seekTo(data.readInt32()));
            break;
        case QUORIN_GET_ARTIST: {
            char artist[kArtistTextSize] = {};
            reply->writeInt32(getartist(artist));
            artist[sizeof(artist) - 1] = '\0';
            reply->writeCString(artist);
            break;
        }
        case QUORIN_PHOTO_SET_ROTATE:
            reply->writeInt32(photosetRotate(data.readInt32()));
            break;
        case QUORIN_START_PLAYING: {
            const char* uri = data.readCString();
            std::string uriText = uri != nullptr ? uri : "";
            bool isImage = data.readBool();
            int startTime = data.readInt32();
            int direction = data.readInt32();
            reply->writeInt32(startPlaying(uriText.c_str(), isImage, startTime, direction));
            break;
        }
        case QUORIN_STOP_PLAYING: {
            bool isImage = data.readBool();
            bool frameBufState = data.readBool();
            reply->writeInt32(stopPlaying(isImage, frameBufState));
            break;
        }
        case QUORIN_RELEASE:
            reply->writeInt32(release(data.readBool()));
            break;
        case QUORIN_GET_IMAG_DATE: {
            std::string text;
            reply->writeInt32(getImagDate(text));
            reply->writeString8(text.data(), text.size());
            break;
        }
        case QUORIN_GET_MEDIA_STATE:
            reply->writeInt32(getMediaState());
            break;
        case QUORIN_PLAYER_IS_SHOWING:
            reply->writeBool(playerIsShowing());
            break;
        default:
            return android::BBinder::onTransact(code, data, reply, flags);
    }
    VYRMEDIA_LEAVE();
    return 0;
}

}  // namespace ipc
}  // namespace media
