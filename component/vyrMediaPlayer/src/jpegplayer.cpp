// The JPEG player: one still image through its own playbin.
#include "jpegplayer.h"

#include "gst_helpers.h"
#include "jpegplayer_gst_wrap_private.h"
#include "mp_log.h"

JpegPlayer* JpegPlayer::m_JpegPlayer = nullptr;
JpegPlayerGstWrapPrivate* mjGstWrapPrivate = nullptr;

namespace {

// The kept sink is filled on the loop thread and dropped by reset on the caller's.
std::mutex g_jpegSinkLock;
// Held by a message handler for its whole run and by release while it drops the
// state: removing the watch does not wait for a dispatch already under way.
std::mutex g_jpegStateLock;

GstElement* jpegPlaybin(const char* func, int line) {
    if (mjGstWrapPrivate == nullptr || mjGstWrapPrivate->m_pstPlaybin == nullptr) {
        std::printf("ERROR [%s(): %d]get jpeg 'Playbin' is NULL \n", func, line);
        std::fflush(stdout);
        return nullptr;
    }
    return mjGstWrapPrivate->m_pstPlaybin;
}

#define JPEG_PLAYBIN() jpegPlaybin(__func__, __LINE__)

}  // namespace

JpegPlayerGstWrapPrivate::~JpegPlayerGstWrapPrivate() {
    g_free(m_pszUri);
}

gboolean JpegPlayerGstWrapPrivate::busCallback(GstBus* /*bus*/, GstMessage* msg, gpointer /*data*/) {
    std::lock_guard<std::mutex> state(g_jpegStateLock);
    JpegPlayerGstWrapPrivate* priv = mjGstWrapPrivate;
    if (priv == nullptr) {
        return TRUE;  // released while this message was queued
    }
    MP_DEBUG("jpeg msg:%s from %s\n", GST_MESSAGE_TYPE_NAME(msg), mpgst::sourceName(msg));
    switch (GST_MESSAGE_TYPE(msg)) {
        case GST_MESSAGE_STATE_CHANGED: {
            if (GST_MESSAGE_SRC(msg) != GST_OBJECT(priv->m_pstPlaybin) ||
                !g_str_has_prefix(GST_MESSAGE_SRC_NAME(msg), "jpeg-playbin")) {
                break;
            }
            GstState oldState = GST_STATE_VOID_PENDING;
            GstState newState = GST_STATE_VOID_PENDING;
            gst_message_parse_state_changed(msg, &oldState, &newState, nullptr);
            MP_DEBUG("jpeg state %s -> %s\n", gst_element_state_get_name(oldState),
                     gst_element_state_get_name(newState));
            if (newState == GST_STATE_PLAYING) {
                // The message holds the playbin, so a concurrent reset cannot free it here.
                GstElement* sink = mpgst::keepSink(g_jpegSinkLock, priv->m_video_sink,
                                                   GST_ELEMENT(GST_MESSAGE_SRC(msg)), priv->m_pstPlaybin);
                if (sink != nullptr) {
                    mpgst::setBool(sink, "screen-mute", FALSE);
                    gst_object_unref(sink);
                }
            }
            break;
        }
        case GST_MESSAGE_ERROR: {
            GError* err = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(msg, &err, &debug);
            MP_ERROR("jpeg msg:GST_MESSAGE_ERROR, info=%s, error=%s\n err.domain=%d, err.code=%d\n",
                     debug ? debug : "none", err ? err->message : "none",
                     err ? static_cast<int>(err->domain) : 0, err ? err->code : 0);
            g_clear_error(&err);
            g_free(debug);
            break;
        }
        default:
            break;
    }
    return TRUE;
}

JpegPlayer* JpegPlayer::Instance() {
    if (m_JpegPlayer == nullptr) {
        m_JpegPlayer = new JpegPlayer();
    }
    return m_JpegPlayer;
}

int JpegPlayer::initJpeg() {
    if (mjGstWrapPrivate == nullptr) {
        mjGstWrapPrivate = new JpegPlayerGstWrapPrivate();
    }
    return 0;
}

int JpegPlayer::setDataSource(const char* uri) {
    if (mjGstWrapPrivate == nullptr) {
        MP_ERROR("call initJpeg first\n");
        return -1;
    }
    gchar* imageUri = mpgst::mediaUri(uri);
    if (imageUri == nullptr) {
        MP_ERROR("invalid image uri\n");
        return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
    }
    g_free(mjGstWrapPrivate->m_pszUri);
    mjGstWrapPrivate->m_pszUri = imageUri;
    return 0;
}

int JpegPlayer::prepare() {
    JpegPlayerGstWrapPrivate* priv = mjGstWrapPrivate;
    if (priv == nullptr) {
        MP_ERROR("call initJpeg first\n");
        return -1;
    }
    if (priv->m_pstPlaybin != nullptr) {
        MP_ERROR("already prepared, reset first\n");
        return E_VYR_MEDIA_PLAYER_ERROR_STATE;
    }
    if (!mpgst::localSourceUsable(priv->m_pszUri)) {
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    GstElement* playbin =
        mpgst::newPlaybin("jpeg-playbin", priv->m_pszUri, nullptr,
                          PLAY_FLAG_VIDEO | PLAY_FLAG_AUDIO | PLAY_FLAG_TEXT | PLAY_FLAG_NATIVE_AUDIO |
                              PLAY_FLAG_NATIVE_VIDEO | PLAY_FLAG_BUFFERING,
                          JpegPlayerGstWrapPrivate::busCallback, priv, &priv->m_u32BusWatchId);
    if (playbin == nullptr) {
        return -1;
    }
    g_free(priv->m_pszUri);
    priv->m_pszUri = nullptr;
    priv->m_pstPlaybin = playbin;
    return mpgst::resultPreroll(gst_element_set_state(playbin, GST_STATE_PAUSED));
}

int JpegPlayer::start() {
    GstElement* playbin = JPEG_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (mpgst::restsIn(playbin, GST_STATE_PLAYING)) {
        MP_DEBUG("already PLAYING!\n");
        return 0;
    }
    return mpgst::requestState(playbin, GST_STATE_PLAYING);
}

int JpegPlayer::pause() {
    GstElement* playbin = JPEG_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (mpgst::restsIn(playbin, GST_STATE_PAUSED)) {
        MP_DEBUG("already PAUSE!\n");
        return 0;
    }
    return mpgst::requestState(playbin, GST_STATE_PAUSED);
}

int JpegPlayer::isPlaying() {
    GstElement* playbin = JPEG_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    return mpgst::settledState(playbin) == GST_STATE_PLAYING ? 1 : 0;
}

int JpegPlayer::stop() {
    GstElement* playbin = JPEG_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    return gst_element_set_state(playbin, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS
               ? 0
               : E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
}

int JpegPlayer::reset() {
    JpegPlayerGstWrapPrivate* priv = mjGstWrapPrivate;
    if (priv == nullptr) {
        MP_ERROR("call initJpeg first\n");
        return -1;
    }
    if (priv->m_pstPlaybin == nullptr) {
        return 0;
    }
    mpgst::settledState(priv->m_pstPlaybin);
    mpgst::setStateAndWait(priv->m_pstPlaybin, GST_STATE_READY);
    g_free(priv->m_pszUri);
    priv->m_pszUri = nullptr;
    mpgst::teardownPlaybin(priv->m_pstPlaybin, priv->m_u32BusWatchId, g_jpegSinkLock, priv->m_video_sink);
    return 0;
}

int JpegPlayer::release() {
    JpegPlayerGstWrapPrivate* priv = mjGstWrapPrivate;
    if (priv == nullptr) {
        MP_DEBUG("already release!\n");
        return 0;
    }
    {
        std::lock_guard<std::mutex> state(g_jpegStateLock);
        mjGstWrapPrivate = nullptr;
    }
    // Without a reset the watch and the playbin would outlive the state.
    mpgst::teardownPlaybin(priv->m_pstPlaybin, priv->m_u32BusWatchId, g_jpegSinkLock, priv->m_video_sink);
    delete priv;
    return 0;
}

int JpegPlayer::getCurrentRotateDegree() {
    return -1;
}

int JpegPlayer::setRotate(int /*degree*/) {
    return -1;
}

int JpegPlayer::getCurrentZoom() {
    return -1;
}

int JpegPlayer::setZoom(int /*zoom*/) {
    return -1;
}

int JpegPlayer::setZoomMove(int /*direction*/) {
    return -1;
}
