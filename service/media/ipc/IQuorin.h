#pragma once
// The media service interface "media.quorin": 27 operations, each one
// two-way transaction. BpQuorin is the clients' side, BnQuorin the service's.
#include <string>

#include <binder/IInterface.h>
#include <binder/Parcel.h>

#include "ICallback.h"
#include "MediaIpcTypes.h"

namespace media {
namespace ipc {

enum QuorinCode : uint32_t {
    QUORIN_CONNECT = 256,
    QUORIN_DISCONNECT = 257,
    QUORIN_GET_CURRENT_MEDIA_INFO = 514,
    QUORIN_GET_DURATION = 515,
    QUORIN_RESUME_PLAY = 516,
    QUORIN_PAUSE = 517,
    QUORIN_SET_SPEED = 518,
    QUORIN_SET_VIDEO_DISP_RATIO = 519,
    QUORIN_GET_VIDEO_DISP_RATIO = 520,
    QUORIN_SET_AUDIO_TRACK_BY_INDEX = 521,
    QUORIN_GET_AUDIO_COUNT = 522,
    QUORIN_GET_MEDIA_LANG = 523,
    QUORIN_GET_AUDIO_CODEC_TYPE = 524,
    QUORIN_GET_CUR_MEDIA_INDEX = 525,
    QUORIN_SET_SUBTITLE_TRACK_BY_INDEX = 526,
    QUORIN_GET_SUBTITLE_COUNT = 527,
    QUORIN_GET_SUBTITLE_NAME = 529,
    QUORIN_IS_SUBTITLE_ENABLED = 530,
    QUORIN_SEEK_TO = 531,
    QUORIN_GET_ARTIST = 532,
    QUORIN_PHOTO_SET_ROTATE = 533,
    QUORIN_START_PLAYING = 534,
    QUORIN_STOP_PLAYING = 535,
    QUORIN_RELEASE = 536,
    QUORIN_GET_IMAG_DATE = 537,
    QUORIN_GET_MEDIA_STATE = 538,
    QUORIN_PLAYER_IS_SHOWING = 539,
};

// Sizes of the fixed text buffers the operations fill.
constexpr size_t kCodecTextSize = 128;
constexpr size_t kArtistTextSize = 1024;

class IQuorin : public android::IInterface {
public:
    DECLARE_META_INTERFACE(Quorin)
    virtual bool connect(const android::sp<ICallback>& cb) = 0;
    virtual void disconnect() = 0;
    virtual int getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type) = 0;
    virtual int getDuration() = 0;
    virtual int resumePlay() = 0;
    virtual int pause() = 0;
    virtual int setSpeed(double speed) = 0;
    virtual int setVideoDispRatio(VYR_DISP_RATIO_E ratio) = 0;
    virtual int getVideoDispRatio(VYR_DISP_RATIO_E* ratio) = 0;
    virtual int setAudioTrackByIndex(int index) = 0;
    virtual int getAudioCount() = 0;
    virtual int getMediaLang(HX_MM_IndexNameParam* param, const char* lang) = 0;
    // codec: at least kCodecTextSize bytes.
    virtual int getAudioCodecType(char* codec, int index) = 0;
    virtual int getCurMediaIndex(int* index, const char* text) = 0;
    virtual int setSubtitleTrackByIndex(int index) = 0;
    virtual int getSubtitleCount() = 0;
    virtual int getSubtitleName(HX_MM_IndexNameParam* param) = 0;
    virtual int isSubtitleEnabled(bool* enabled) = 0;
    virtual int seekTo(int position) = 0;
    // artist: at least kArtistTextSize bytes.
    virtual int getartist(char* artist) = 0;
    virtual int photosetRotate(int rotation) = 0;
    virtual int startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) = 0;
    virtual int stopPlaying(bool isImage, bool frameBufState) = 0;
    virtual int release(bool isImage) = 0;
    virtual int getImagDate(std::string& text) = 0;
    virtual int getMediaState() = 0;
    virtual bool playerIsShowing() = 0;
};

class BpQuorin : public android::BpInterface<IQuorin> {
public:
    explicit BpQuorin(const android::sp<android::IBinder>& remote);
    bool connect(const android::sp<ICallback>& cb) override;
    void disconnect() override;
    int getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType type) override;
    int getDuration() override;
    int resumePlay() override;
    int pause() override;
    int setSpeed(double speed) override;
    int setVideoDispRatio(VYR_DISP_RATIO_E ratio) override;
    int getVideoDispRatio(VYR_DISP_RATIO_E* ratio) override;
    int setAudioTrackByIndex(int index) override;
    int getAudioCount() override;
    int getMediaLang(HX_MM_IndexNameParam* param, const char* lang) override;
    int getAudioCodecType(char* codec, int index) override;
    int getCurMediaIndex(int* index, const char* text) override;
    int setSubtitleTrackByIndex(int index) override;
    int getSubtitleCount() override;
    int getSubtitleName(HX_MM_IndexNameParam* param) override;
    int isSubtitleEnabled(bool* enabled) override;
    int seekTo(int position) override;
    int getartist(char* artist) override;
    int photosetRotate(int rotation) override;
    int startPlaying(const char* uri, bool isImage, int startTime, int animationDirection) override;
    int stopPlaying(bool isImage, bool frameBufState) override;
    int release(bool isImage) override;
    int getImagDate(std::string& text) override;
    int getMediaState() override;
    bool playerIsShowing() override;

private:
    // Sends `data` as `code` and returns the reply at its start.
    void call(uint32_t code, const android::Parcel& data, android::Parcel* reply);
    int callInt(uint32_t code, const android::Parcel& data);
    // For replies of a result and a text: the text goes into out (size bytes, cut, zero-ended).
    int callText(uint32_t code, const android::Parcel& data, char* out, size_t size);
};

class BnQuorin : public android::BnInterface<IQuorin> {
public:
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags = 0) override;
};

// The media-information texts of transaction 514.
std::string mediaInfoToJson(const HX_MM_IMediaInfo& info, int type);
// False when the text does not parse; then *info is untouched.
bool mediaInfoFromJson(const std::string& json, int type, HX_MM_IMediaInfo* info);

}  // namespace ipc
}  // namespace media
