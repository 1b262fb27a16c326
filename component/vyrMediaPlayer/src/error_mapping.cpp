#include "error_mapping.h"

#include <cstring>

#include "mp_log.h"
#include "vyr_mediaplayer_common_type.h"

namespace mpgst {
namespace {

// The decoders of the platform name themselves in the debug text.
int decoderError(const gchar* debug, const char* videoText) {
    if (debug != nullptr && std::strstr(debug, "audio_dec:") != nullptr) {
        MP_TRACE_ERR("GST_SME_STRAM_TAG_ADEC");
        return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC;
    }
    if (debug != nullptr && std::strstr(debug, "video_dec:") != nullptr) {
        MP_TRACE_ERR(videoText);
        return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC;
    }
    MP_TRACE_ERR("E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT");
    return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
}

int streamError(int code, const gchar* debug) {
    MP_TRACE_ERR("domain:GST_STREAM_ERROR");
    switch (code) {
        case GST_STREAM_ERROR_FORMAT:
            MP_TRACE_ERR("GST_STREAM_ERROR_FORMAT");
            return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
        case GST_STREAM_ERROR_TYPE_NOT_FOUND:
            MP_TRACE_ERR("GST_STREAM_ERROR_TYPE_NOT_FOUND");
            return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
        case GST_STREAM_ERROR_DECODE:
            MP_TRACE_ERR("GST_STREAM_ERROR_DECODE");
            return decoderError(debug, "GST_SME_STRAM_TAG_VDEC");
        case GST_STREAM_ERROR_CODEC_NOT_FOUND:
            MP_TRACE_ERR("GST_STREAM_ERROR_CODEC_NOT_FOUND");
            return decoderError(debug, "GST_SME_STRAM_TAG_ADEC");
        default:
            MP_TRACE_ERR("E_VYR_MEDIA_PLAYER_ERROR_UNKOWN");
            return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
}

int resourceError(int code) {
    MP_TRACE_ERR("domain:GST_RESOURCE_ERROR");
    switch (code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            MP_TRACE_ERR("GST_RESOURCE_ERROR_NOT_FOUND");
            return E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT;
        case GST_RESOURCE_ERROR_OPEN_READ:
            MP_TRACE_ERR("GST_RESOURCE_ERROR_OPEN_READ");
            return E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT;
        default:
            MP_TRACE_ERR("E_SME_PLAYER_ERROR_UNKOWN");
            return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
}

}  // namespace

int mapGstError(const GError* err, const gchar* debug) {
    if (err == nullptr) {
        MP_TRACE_ERR("unknown error domain");
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    if (err->domain == GST_STREAM_ERROR) {
        return streamError(err->code, debug);
    }
    if (err->domain == GST_RESOURCE_ERROR) {
        return resourceError(err->code);
    }
    if (err->domain == GST_LIBRARY_ERROR) {
        MP_TRACE_ERR("domain:GST_LIBRARY_ERROR");
    } else if (err->domain == GST_CORE_ERROR) {
        MP_TRACE_ERR("domain:GST_CORE_ERROR");
    } else {
        MP_TRACE_ERR("unknown error domain");
    }
    return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
}

}  // namespace mpgst
