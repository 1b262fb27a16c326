// The media player's life: state, loop thread, data source, pipeline set-up and teardown.
#include <cstring>

#include "gst_helpers.h"
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_environment.h"
#include "mp_log.h"
#include "mp_playbin.h"

MediaPlayer* MediaPlayer::m_mediaPlayer = nullptr;
MediaPlayerGstWrapPrivate* mpGstWrapPrivate = nullptr;

namespace {

pfnMediaPlayerMSGHandler msg_callback_handler = nullptr;

gpointer runMainloopthread(gpointer loop) {
    g_main_loop_run(static_cast<GMainLoop*>(loop));
    return nullptr;
}

// Runs inside the loop, so a quit can never come before the loop has started.
gboolean quitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

void onSourceSetup(GstElement* /*playbin*/, GstElement* source, gpointer /*data*/) {
    GstElementFactory* factory = gst_element_get_factory(source);
    MP_DEBUG("source element: %s, factory: %s\n", GST_ELEMENT_NAME(source),
             factory ? GST_OBJECT_NAME(factory) : "unknown");
}

void onElementAdded(GstBin* bin, GstElement* child, gpointer /*data*/) {
    MP_DEBUG("element added: %s -> %s\n", GST_ELEMENT_NAME(bin), GST_ELEMENT_NAME(child));
    if (std::strstr(GST_ELEMENT_NAME(child), "uridecodebin") != nullptr) {
        int mediaType = 0;
        if (mpgst::getInt(child, "media-type", &mediaType)) {
            MP_DEBUG("media-type: %d\n", mediaType);
        }
    }
}

void onTextChanged(GstElement* playbin, gpointer /*data*/) {
    MediaPlayerGstWrapPrivate::tagsChanageCallback(playbin, 0, nullptr);
}

}  // namespace

MediaPlayerGstWrapPrivate::~MediaPlayerGstWrapPrivate() {
    g_free(m_pszUri);
    g_free(m_pszSubUri);
    dropVideoSink();
}

bool MediaPlayerGstWrapPrivate::notify(int code, int ext1) {
    pfnMediaPlayerMSGHandler handler = m_msg_callback_handler;
    if (handler != nullptr) {
        handler(code, ext1, 0);
    }
    return mpGstWrapPrivate == this;
}

GstElement* MediaPlayerGstWrapPrivate::keptVideoSink(GstElement* playbin) {
    return mpgst::keepSink(m_sinkLock, m_video_sink, playbin, m_pstPlaybin);
}

void MediaPlayerGstWrapPrivate::dropVideoSink() {
    mpgst::dropSink(m_sinkLock, m_video_sink);
}

void MediaPlayerGstWrapPrivate::teardownPlaybin() {
    mpgst::teardownPlaybin(m_pstPlaybin, m_u32BusWatchId, m_sinkLock, m_video_sink);
}

MediaPlayer* MediaPlayer::Instance() {
    if (m_mediaPlayer == nullptr) {
        m_mediaPlayer = new MediaPlayer();
    }
    return m_mediaPlayer;
}

int MediaPlayer::regMediaPlayerMSGHandler(pfnMediaPlayerMSGHandler pfnHandler) {
    msg_callback_handler = pfnHandler;
    return 0;
}

int MediaPlayer::initCheck() {
    if (mpGstWrapPrivate != nullptr) {
        MP_DEBUG("already initialised\n");
        return 0;
    }
    mpgst::setPlayerEnvironment();
    gst_init(nullptr, nullptr);
    MediaPlayerGstWrapPrivate* priv = new MediaPlayerGstWrapPrivate();
    priv->m_msg_callback_handler = msg_callback_handler;
    priv->m_pstMainloop = g_main_loop_new(nullptr, FALSE);
    if (priv->m_pstMainloop == nullptr) {
        MP_ERROR("new main loop failed\n");
        delete priv;
        return -1;
    }
    mpGstWrapPrivate = priv;
    return 0;
}

int MediaPlayer::runMainloop() {
    MediaPlayerGstWrapPrivate* priv = mpGstWrapPrivate;
    if (priv == nullptr || priv->m_pstMainloop == nullptr) {
        MP_ERROR("call initCheck first\n");
        return -1;
    }
    if (priv->m_pstMainloopthread != nullptr) {
        MP_DEBUG("main loop already running\n");
        return 0;
    }
    GError* err = nullptr;
    priv->m_pstMainloopthread =
        g_thread_try_new("runMainloopthread", runMainloopthread, priv->m_pstMainloop, &err);
    if (priv->m_pstMainloopthread == nullptr) {
        MP_ERROR("create play thread fail!\n");
        g_clear_error(&err);
        return -1;
    }
    return 0;
}

int MediaPlayer::setDataSource(const char* uri, const char* subUri) {
    MediaPlayerGstWrapPrivate* priv = mpGstWrapPrivate;
    if (priv == nullptr) {
        MP_ERROR("get gstreamer 'Playbin' is NULL \n");
        return -1;
    }
    gchar* mediaUri = mpgst::mediaUri(uri);
    if (mediaUri == nullptr) {
        MP_ERROR("invalid media uri\n");
        return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
    }
    g_free(priv->m_pszUri);
    g_free(priv->m_pszSubUri);
    priv->m_pszUri = mediaUri;
    priv->m_pszSubUri = (subUri != nullptr && subUri[0] != '\0') ? mpgst::mediaUri(subUri) : nullptr;
    MP_DEBUG("uri: %s, suburi: %s\n", priv->m_pszUri, priv->m_pszSubUri ? priv->m_pszSubUri : "none");
    return 0;
}

int MediaPlayer::prepare() {
    MediaPlayerGstWrapPrivate* priv = mpGstWrapPrivate;
    if (priv == nullptr) {
        MP_ERROR("get gstreamer 'Playbin' is NULL \n");
        return -1;
    }
    if (priv->m_pstPlaybin != nullptr) {
        // A second playbin would leave the first one running with its watch.
        MP_ERROR("already prepared, reset first\n");
        return E_VYR_MEDIA_PLAYER_ERROR_STATE;
    }
    if (priv->m_msg_callback_handler == nullptr) {
        priv->m_msg_callback_handler = msg_callback_handler;
    }
    if (!mpgst::localSourceUsable(priv->m_pszUri) || !mpgst::localSourceUsable(priv->m_pszSubUri)) {
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    GstElement* playbin =
        mpgst::newPlaybin("mp-playbin", priv->m_pszUri, priv->m_pszSubUri,
                          PLAY_FLAG_VIDEO | PLAY_FLAG_AUDIO | PLAY_FLAG_TEXT | PLAY_FLAG_SOFT_VOLUME |
                              PLAY_FLAG_NATIVE_AUDIO | PLAY_FLAG_NATIVE_VIDEO,
                          MediaPlayerGstWrapPrivate::busCallback, priv, &priv->m_u32BusWatchId);
    if (playbin == nullptr) {
        return -1;
    }
    // The playbin keeps its own copies.
    g_free(priv->m_pszUri);
    g_free(priv->m_pszSubUri);
    priv->m_pszUri = nullptr;
    priv->m_pszSubUri = nullptr;
    priv->m_pstPlaybin = playbin;

    g_signal_connect(playbin, "source-setup", G_CALLBACK(onSourceSetup), priv);
    g_signal_connect(playbin, "element-added", G_CALLBACK(onElementAdded), priv);
    g_signal_connect(playbin, "video-tags-changed",
                     G_CALLBACK(MediaPlayerGstWrapPrivate::tagsChanageCallback), priv);
    g_signal_connect(playbin, "audio-tags-changed",
                     G_CALLBACK(MediaPlayerGstWrapPrivate::tagsChanageCallback), priv);
    g_signal_connect(playbin, "text-tags-changed", G_CALLBACK(MediaPlayerGstWrapPrivate::tagsChanageCallback),
                     priv);
    g_signal_connect(playbin, "text-changed", G_CALLBACK(onTextChanged), priv);

    return mpgst::resultPreroll(gst_element_set_state(playbin, GST_STATE_PAUSED));
}

int MediaPlayer::reset() {
    MediaPlayerGstWrapPrivate* priv = mpGstWrapPrivate;
    if (priv == nullptr) {
        MP_ERROR("get gstreamer 'Playbin' is NULL \n");
        return -1;
    }
    if (priv->m_pstPlaybin == nullptr) {
        return 0;
    }
    mpgst::settledState(priv->m_pstPlaybin);
    mpgst::setStateAndWait(priv->m_pstPlaybin, GST_STATE_READY);
    priv->m_firstPuaseState = 0;
    priv->n_video = -1;
    priv->n_audio = -1;
    priv->n_text = -1;
    priv->m_i32SeekTo = -1;
    g_free(priv->m_pszUri);
    g_free(priv->m_pszSubUri);
    priv->m_pszUri = nullptr;
    priv->m_pszSubUri = nullptr;
    priv->teardownPlaybin();
    return 0;
}

int MediaPlayer::release() {
    MediaPlayerGstWrapPrivate* priv = mpGstWrapPrivate;
    if (priv == nullptr) {
        MP_DEBUG("already release!\n");
        return 0;
    }
    // Stop the loop thread before freeing what its handlers use.
    if (priv->m_pstMainloopthread == g_thread_self()) {
        // Called from a notification: joining would wait on ourselves. The loop
        // ends when the handler returns; the bus callback sees the state gone.
        g_main_loop_quit(priv->m_pstMainloop);
        g_thread_unref(priv->m_pstMainloopthread);
        priv->m_pstMainloopthread = nullptr;
    } else if (priv->m_pstMainloopthread != nullptr) {
        g_idle_add_full(G_PRIORITY_HIGH, quitLoop, priv->m_pstMainloop, nullptr);
        g_thread_join(priv->m_pstMainloopthread);
        priv->m_pstMainloopthread = nullptr;
    }
    if (priv->m_pstMainloop != nullptr) {
        g_main_loop_unref(priv->m_pstMainloop);
        priv->m_pstMainloop = nullptr;
    }
    // Without a reset the watch would outlive its user data.
    priv->teardownPlaybin();
    // The registered handler stays for the next initCheck; only the state's copy goes.
    priv->m_msg_callback_handler = nullptr;
    mpGstWrapPrivate = nullptr;
    delete priv;
    return 0;
}

GstElement* mpgst::currentPlaybin(const char* func, int line) {
    if (mpGstWrapPrivate == nullptr || mpGstWrapPrivate->m_pstPlaybin == nullptr) {
        std::printf("ERROR [%s(): %d]get gstreamer 'Playbin' is NULL \n", func, line);
        std::fflush(stdout);
        return nullptr;
    }
    return mpGstWrapPrivate->m_pstPlaybin;
}
