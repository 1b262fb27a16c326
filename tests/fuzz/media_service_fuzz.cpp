// The media service's side: every request a client may send (any code, any
// argument bytes) through the service's request reader, and the information
// record the player fills (any values, texts the player ends) turned into
// the reply's JSON, which the client must read back as it was.
// Input: the code's offset from the first code, then the request's arguments;
// the same bytes fill the record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <binder/Parcel.h>
#include <utils/String16.h>

#include "IQuorin.h"

using namespace media::ipc;

namespace {

// A service that takes what the reader hands it; its answers fill the reply.
class TakingService : public BnQuorin {
public:
    bool connect(const android::sp<ICallback>&) override { return true; }
    void disconnect() override {}
    int getCurrentMediaInfo(HX_MM_IMediaInfo* info, HX_MediaType) override {
        *info = record;
        return 1;
    }
    int getDuration() override { return 0; }
    int resumePlay() override { return 0; }
    int pause() override { return 0; }
    int setSpeed(double) override { return 0; }
    int setVideoDispRatio(VYR_DISP_RATIO_E) override { return 0; }
    int getVideoDispRatio(VYR_DISP_RATIO_E* ratio) override {
        *ratio = static_cast<VYR_DISP_RATIO_E>(0);
        return 0;
    }
    int setAudioTrackByIndex(int) override { return 0; }
    int getAudioCount() override { return 0; }
    int getMediaLang(HX_MM_IndexNameParam* param, const char* lang) override {
        std::snprintf(param->name, sizeof param->name, "%s", lang != nullptr ? lang : "");
        return 0;
    }
    int getAudioCodecType(char* codec, int) override {
        std::snprintf(codec, kCodecTextSize, "%s", record.aCodec);
        return 0;
    }
    int getCurMediaIndex(int* index, const char* text) override {
        *index = text != nullptr ? static_cast<int>(std::strlen(text)) : -1;
        return 0;
    }
    int setSubtitleTrackByIndex(int) override { return 0; }
    int getSubtitleCount() override { return 0; }
    int getSubtitleName(HX_MM_IndexNameParam* param) override {
        std::snprintf(param->name, sizeof param->name, "%s", record.vCodec);
        return 0;
    }
    int isSubtitleEnabled(bool* enabled) override {
        *enabled = true;
        return 0;
    }
    int seekTo(int) override { return 0; }
    int getartist(char* artist) override {
        std::snprintf(artist, kArtistTextSize, "%s", record.album);
        return 0;
    }
    int photosetRotate(int) override { return 0; }
    int startPlaying(const char* uri, bool, int, int) override { return uri != nullptr ? 0 : -1; }
    int stopPlaying(bool, bool) override { return 0; }
    int release(bool) override { return 0; }
    int getImagDate(std::string& text) override {
        text = record.year;
        return 0;
    }
    int getMediaState() override { return 0; }
    bool playerIsShowing() override { return false; }

    HX_MM_IMediaInfo record;
};

// The player's record: any values, but texts ended and flags 0 or 1, as a C
// library hands them over.
HX_MM_IMediaInfo recordOf(const uint8_t* data, size_t size) {
    HX_MM_IMediaInfo info;
    std::memset(&info, 0, sizeof info);
    std::memcpy(&info, data, size < sizeof info ? size : sizeof info);
    char* texts[] = {info.title,     info.album,          info.year,           info.size,
                     info.frequency, info.bitRate,        info.aCodec,         info.resolution,
                     info.vCodec,    info.videoCodecName, info.audioCodecName, info.photoSize};
    size_t sizes[] = {sizeof info.title,          sizeof info.album,          sizeof info.year,
                      sizeof info.size,           sizeof info.frequency,      sizeof info.bitRate,
                      sizeof info.aCodec,         sizeof info.resolution,     sizeof info.vCodec,
                      sizeof info.videoCodecName, sizeof info.audioCodecName, sizeof info.photoSize};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        texts[i][sizes[i] - 1] = '\0';
    }
    uint8_t flag;
    std::memcpy(&flag, &info.bSupportRandomSeek, 1);
    info.bSupportRandomSeek = (flag & 1) != 0;
    std::memcpy(&flag, &info.isSeekable, 1);
    info.isSeekable = (flag & 1) != 0;
    std::memcpy(&flag, &info.hasThumbnail, 1);
    info.hasThumbnail = (flag & 1) != 0;
    return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static android::sp<TakingService> service = new TakingService();
    if (size == 0) {
        return 0;
    }
    service->record = recordOf(data, size);
    const uint32_t code =
        QUORIN_CONNECT +
        (data[0] < 2 ? data[0] : QUORIN_GET_CURRENT_MEDIA_INFO - QUORIN_CONNECT + (data[0] - 2) % 26);
    android::Parcel request, reply;
    request.writeInterfaceToken(android::String16("media.quorin"));
    request.write(data + 1, size - 1);
    (void)service->transact(code, request, &reply, 0);

    // Texts that are not UTF-8 come back with replacement characters; others as they were.
    const char* title = service->record.title;
    const bool ascii = std::all_of(title, title + std::strlen(title), [](char c) { return (c & 0x80) == 0; });
    for (int type : {HX_MediaType_movie, HX_MediaType_music, HX_MediaType_photo}) {
        const std::string json = mediaInfoToJson(service->record, type);
        HX_MM_IMediaInfo back;
        std::memset(&back, 0, sizeof back);
        if (!mediaInfoFromJson(json, type, &back) || (ascii && std::strcmp(back.title, title) != 0)) {
            __builtin_trap();
        }
    }
    return 0;
}
