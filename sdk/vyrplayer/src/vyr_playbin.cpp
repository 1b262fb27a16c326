#include "vyr_playbin.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr guint kTickMs = 200;

int errorCode(GError* err) {
    if (err == nullptr) {
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    if (err->domain == GST_STREAM_ERROR) {
        switch (err->code) {
            case GST_STREAM_ERROR_TYPE_NOT_FOUND:
            case GST_STREAM_ERROR_WRONG_TYPE:
            case GST_STREAM_ERROR_FORMAT:
            case GST_STREAM_ERROR_DEMUX:
                return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
            case GST_STREAM_ERROR_CODEC_NOT_FOUND:
            case GST_STREAM_ERROR_DECODE:
                return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC;
            default:
                break;
        }
    } else if (err->domain == GST_RESOURCE_ERROR) {
        switch (err->code) {
            case GST_RESOURCE_ERROR_NOT_FOUND:
            case GST_RESOURCE_ERROR_OPEN_READ:
            case GST_RESOURCE_ERROR_READ:
                return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
            case GST_RESOURCE_ERROR_NO_SPACE_LEFT:
                return E_VYR_MEDIA_PLAYER_ERROR_NOMEM;
            default:
                break;
        }
    } else if (err->domain == GST_CORE_ERROR && err->code == GST_CORE_ERROR_STATE_CHANGE) {
        return E_VYR_MEDIA_PLAYER_ERROR_STATE;
    }
    return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
}

void copyText(char* field, size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

GstElement* headlessSink(const char* name) {
    GstElement* sink = gst_element_factory_make("fakesink", name);
    if (sink != nullptr) {
        g_object_set(sink, "sync", TRUE, nullptr);
    }
    return sink;
}

// The negotiated caps of a sink's input, or null.
GstCaps* sinkCaps(GstElement* playbin, const char* sinkProperty) {
    GstElement* sink = nullptr;
    g_object_get(playbin, sinkProperty, &sink, nullptr);
    if (sink == nullptr) {
        return nullptr;
    }
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    GstCaps* caps = pad != nullptr ? gst_pad_get_current_caps(pad) : nullptr;
    if (pad != nullptr) {
        gst_object_unref(pad);
    }
    gst_object_unref(sink);
    return caps;
}

}  // namespace

VyrPlaybin::VyrPlaybin(const char* name, bool image) : m_name(name), m_image(image) {}

VyrPlaybin::~VyrPlaybin() {
    reset();
    if (m_loop != nullptr) {
        g_main_loop_quit(m_loop);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_loop != nullptr) {
        g_main_loop_unref(m_loop);
    }
    if (m_context != nullptr) {
        g_main_context_unref(m_context);
    }
}

bool VyrPlaybin::initGst() {
    static const bool ok = gst_init_check(nullptr, nullptr, nullptr) == TRUE;
    return ok;
}

bool VyrPlaybin::startLoop() {
    if (!initGst()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable()) {
        return true;
    }
    m_context = g_main_context_new();
    m_loop = g_main_loop_new(m_context, FALSE);
    GSource* tick = g_timeout_source_new(kTickMs);
    g_source_set_callback(tick, &VyrPlaybin::onTick, this, nullptr);
    g_source_attach(tick, m_context);
    g_source_unref(tick);
    m_thread = std::thread([this] {
        g_main_context_push_thread_default(m_context);
        g_main_loop_run(m_loop);
        g_main_context_pop_thread_default(m_context);
    });
    return true;
}

void VyrPlaybin::dropLocked() {
    if (m_busSource != nullptr) {
        g_source_destroy(m_busSource);
        g_source_unref(m_busSource);
        m_busSource = nullptr;
    }
    if (m_playbin != nullptr) {
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        gst_object_unref(m_playbin);
        m_playbin = nullptr;
    }
    if (m_tags != nullptr) {
        gst_tag_list_unref(m_tags);
        m_tags = nullptr;
    }
    m_prepared = m_playing = m_paused = m_eos = false;
    m_lastArtist.clear();
}

int VyrPlaybin::setUri(const char* uriOrPath) {
    if (uriOrPath == nullptr || uriOrPath[0] == '\0' || !startLoop()) {
        return -1;
    }
    std::string uri;
    if (gst_uri_is_valid(uriOrPath)) {
        uri = uriOrPath;
    } else {
        if (!g_file_test(uriOrPath, G_FILE_TEST_IS_REGULAR)) {
            return -1;
        }
        gchar* u = gst_filename_to_uri(uriOrPath, nullptr);
        if (u == nullptr) {
            return -1;
        }
        uri = u;
        g_free(u);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLocked();
    m_playbin = gst_element_factory_make("playbin", nullptr);
    if (m_playbin == nullptr) {
        return -1;
    }
    gst_object_ref_sink(m_playbin);
    g_object_set(m_playbin, "uri", uri.c_str(), "audio-sink", headlessSink("audio"), "video-sink",
                 headlessSink("video"), nullptr);
    GstBus* bus = gst_element_get_bus(m_playbin);
    m_busSource = gst_bus_create_watch(bus);
    gst_object_unref(bus);
    g_source_set_callback(m_busSource, G_SOURCE_FUNC(&VyrPlaybin::onBus), this, nullptr);
    g_source_attach(m_busSource, m_context);
    return gst_element_set_state(m_playbin, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE ? -1 : 0;
}

bool VyrPlaybin::hasMedia() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playbin != nullptr;
}

int VyrPlaybin::setState(GstState s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr) {
        return -1;
    }
    if (s == GST_STATE_PLAYING) {
        m_paused = false;
    } else if (s == GST_STATE_PAUSED && m_playing) {
        m_paused = true;
    }
    if (s != GST_STATE_PLAYING) {
        m_playing = false;
    }
    return gst_element_set_state(m_playbin, s) == GST_STATE_CHANGE_FAILURE ? -1 : 0;
}

int VyrPlaybin::prepare() {
    return setState(GST_STATE_PAUSED);
}

int VyrPlaybin::play() {
    return setState(GST_STATE_PLAYING);
}

int VyrPlaybin::pause() {
    return setState(GST_STATE_PAUSED);
}

int VyrPlaybin::halt() {
    int rc = setState(GST_STATE_READY);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_prepared = m_paused = false;
    return rc;
}

int VyrPlaybin::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLocked();
    return 0;
}

int VyrPlaybin::seek(int ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr || ms < 0) {
        return -1;
    }
    return gst_element_seek_simple(m_playbin, GST_FORMAT_TIME,
                                   static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                                   static_cast<gint64>(ms) * GST_MSECOND)
               ? 0
               : -1;
}

int VyrPlaybin::setRate(double rate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    gint64 pos = 0;
    if (m_playbin == nullptr || rate == 0.0 ||
        !gst_element_query_position(m_playbin, GST_FORMAT_TIME, &pos)) {
        return -1;
    }
    gboolean ok = rate > 0 ? gst_element_seek(m_playbin, rate, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                                              GST_SEEK_TYPE_SET, pos, GST_SEEK_TYPE_NONE, 0)
                           : gst_element_seek(m_playbin, rate, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH,
                                              GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_SET, pos);
    return ok ? 0 : -1;
}

int VyrPlaybin::durationMs() {
    std::lock_guard<std::mutex> lock(m_mutex);
    gint64 d = 0;
    if (m_playbin == nullptr || !gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &d) || d < 0) {
        return -1;
    }
    return static_cast<int>(d / GST_MSECOND);
}

int VyrPlaybin::positionMs() {
    std::lock_guard<std::mutex> lock(m_mutex);
    gint64 p = 0;
    if (m_playbin == nullptr || !gst_element_query_position(m_playbin, GST_FORMAT_TIME, &p) || p < 0) {
        return -1;
    }
    return static_cast<int>(p / GST_MSECOND);
}

int VyrPlaybin::state() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr) {
        return VYR_PLAYER_STATE_IDLE;
    }
    if (m_playing) {
        return VYR_PLAYER_STATE_PLAYING;
    }
    if (m_paused) {
        return VYR_PLAYER_STATE_PAUSED;
    }
    return m_prepared ? VYR_PLAYER_STATE_PREPARED : VYR_PLAYER_STATE_IDLE;
}

int VyrPlaybin::intProperty(const char* name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr) {
        return -1;
    }
    gint v = -1;
    g_object_get(m_playbin, name, &v, nullptr);
    return v;
}

int VyrPlaybin::setIntProperty(const char* name, int value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr) {
        return -1;
    }
    g_object_set(m_playbin, name, value, nullptr);
    return 0;
}

bool VyrPlaybin::trackTag(const char* signal, int index, const char* tag, std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr || index < 0) {
        return false;
    }
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(m_playbin, signal, index, &tags);
    if (tags == nullptr) {
        return false;
    }
    gchar* text = nullptr;
    bool ok = gst_tag_list_get_string(tags, tag, &text) && text != nullptr;
    if (ok) {
        *out = text;
    }
    g_free(text);
    gst_tag_list_unref(tags);
    return ok;
}

bool VyrPlaybin::streamTag(const char* tag, std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_tags == nullptr) {
        return false;
    }
    if (std::strcmp(tag, GST_TAG_DATE_TIME) == 0) {
        GstDateTime* dt = nullptr;
        if (!gst_tag_list_get_date_time(m_tags, tag, &dt) || dt == nullptr) {
            return false;
        }
        gchar* s = gst_date_time_to_iso8601_string(dt);
        gst_date_time_unref(dt);
        if (s == nullptr) {
            return false;
        }
        *out = s;
        g_free(s);
        return true;
    }
    gchar* text = nullptr;
    bool ok = gst_tag_list_get_string(m_tags, tag, &text) && text != nullptr;
    if (ok) {
        *out = text;
    }
    g_free(text);
    return ok;
}

void VyrPlaybin::fillInfo(HX_MM_IMediaInfo* info) {
    std::string text;
    if (streamTag(GST_TAG_TITLE, &text)) {
        copyText(info->title, sizeof(info->title), text);
    }
    if (streamTag(GST_TAG_ALBUM, &text)) {
        copyText(info->album, sizeof(info->album), text);
    }
    if (streamTag(GST_TAG_DATE_TIME, &text)) {
        copyText(info->year, sizeof(info->year), text.substr(0, 4));
    }
    int d = durationMs();
    info->nDurationMS = d;
    info->duration = d > 0 ? static_cast<uint32_t>(d) : 0;
    int n = intProperty("n-video");
    info->nVideoNum = n > 0 ? n : 0;
    info->nVideoIndex = intProperty("current-video");
    n = intProperty("n-audio");
    info->nAudioNum = n > 0 ? n : 0;
    info->nAudioIndex = intProperty("current-audio");
    n = intProperty("n-text");
    info->nSubtitleNum = n > 0 ? n : 0;
    info->nSubtitleIndex = intProperty("current-text");
    if (trackTag("get-audio-tags", info->nAudioIndex, GST_TAG_AUDIO_CODEC, &text)) {
        copyText(info->audioCodecName, sizeof(info->audioCodecName), text);
        copyText(info->aCodec, sizeof(info->aCodec), text);
    }
    if (trackTag("get-video-tags", info->nVideoIndex, GST_TAG_VIDEO_CODEC, &text)) {
        copyText(info->videoCodecName, sizeof(info->videoCodecName), text);
        copyText(info->vCodec, sizeof(info->vCodec), text);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbin == nullptr) {
        return;
    }
    GstQuery* q = gst_query_new_seeking(GST_FORMAT_TIME);
    if (gst_element_query(m_playbin, q)) {
        gboolean seekable = FALSE;
        gst_query_parse_seeking(q, nullptr, &seekable, nullptr, nullptr);
        info->isSeekable = seekable;
        info->bSupportRandomSeek = seekable;
    }
    gst_query_unref(q);
    if (GstCaps* caps = sinkCaps(m_playbin, "video-sink")) {
        GstStructure* s = gst_caps_get_structure(caps, 0);
        gint w = 0, h = 0, num = 0, den = 1;
        gst_structure_get_int(s, "width", &w);
        gst_structure_get_int(s, "height", &h);
        if (gst_structure_get_fraction(s, "framerate", &num, &den) && den > 0) {
            info->frameRate = static_cast<uint32_t>(num / den);
        }
        info->width = w;
        info->height = h;
        std::snprintf(info->resolution, sizeof(info->resolution), "%dx%d", w, h);
        gst_caps_unref(caps);
    }
    if (GstCaps* caps = sinkCaps(m_playbin, "audio-sink")) {
        gint rate = 0;
        if (gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &rate)) {
            std::snprintf(info->frequency, sizeof(info->frequency), "%d", rate);
        }
        gst_caps_unref(caps);
    }
    guint bitrate = 0;
    if (m_tags != nullptr && (gst_tag_list_get_uint(m_tags, GST_TAG_BITRATE, &bitrate) ||
                              gst_tag_list_get_uint(m_tags, GST_TAG_NOMINAL_BITRATE, &bitrate))) {
        std::snprintf(info->bitRate, sizeof(info->bitRate), "%u", bitrate);
    }
}

void VyrPlaybin::report(int msg, int ext1) {
    pfnVyrPlayerMSGHandler h = m_handler.load();
    if (h != nullptr) {
        if (m_image) {
            h(msg, 1, 1);
        } else {
            h(msg, ext1, 0);
        }
    }
}

void VyrPlaybin::deliver(int msg, int ext1, int ext2) {
    pfnVyrPlayerMSGHandler h = m_handler.load();
    if (h != nullptr) {
        h(msg, ext1, ext2);
    }
}

gboolean VyrPlaybin::onBus(GstBus*, GstMessage* msg, gpointer self) {
    static_cast<VyrPlaybin*>(self)->handle(msg);
    return G_SOURCE_CONTINUE;
}

gboolean VyrPlaybin::onTick(gpointer self) {
    auto* p = static_cast<VyrPlaybin*>(self);
    bool tick = false;
    {
        std::lock_guard<std::mutex> lock(p->m_mutex);
        tick = !p->m_image && p->m_playing && !p->m_eos;
    }
    if (tick) {
        int pos = p->positionMs();
        if (pos >= 0) {
            p->report(E_VYR_MEDIA_PLAYER_NOTIFY_PLAY_POSITION, pos);
        }
    }
    return G_SOURCE_CONTINUE;
}

void VyrPlaybin::handle(GstMessage* msg) {
    int notify = 0;
    int ext1 = 0;
    bool duration = false;
    std::string artist;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        GstObject* src = GST_MESSAGE_SRC(msg);
        // A message of a media already replaced or dropped.
        if (m_playbin == nullptr ||
            (src != GST_OBJECT(m_playbin) && !gst_object_has_as_ancestor(src, GST_OBJECT(m_playbin)))) {
            return;
        }
        switch (GST_MESSAGE_TYPE(msg)) {
            case GST_MESSAGE_ERROR: {
                GError* err = nullptr;
                gchar* debug = nullptr;
                gst_message_parse_error(msg, &err, &debug);
                std::fprintf(stderr, "[vyrplayer] %s: error: %s\n", m_name.c_str(),
                             err != nullptr ? err->message : "?");
                notify = E_VYR_MEDIA_PLAYER_NOTIFY_ERROR;
                ext1 = errorCode(err);
                g_clear_error(&err);
                g_free(debug);
                break;
            }
            case GST_MESSAGE_EOS:
                if (!m_image && !m_eos) {
                    m_eos = true;
                    notify = E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED;
                }
                break;
            case GST_MESSAGE_ASYNC_DONE:
                if (!m_prepared) {
                    m_prepared = true;
                    notify = E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED;
                    duration = !m_image;
                }
                break;
            case GST_MESSAGE_STATE_CHANGED:
                if (src == GST_OBJECT(m_playbin)) {
                    GstState oldState, newState;
                    gst_message_parse_state_changed(msg, &oldState, &newState, nullptr);
                    if (newState == GST_STATE_PLAYING && oldState != GST_STATE_PLAYING) {
                        m_playing = true;
                        notify = E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING;
                    }
                }
                break;
            case GST_MESSAGE_TAG: {
                GstTagList* tags = nullptr;
                gst_message_parse_tag(msg, &tags);
                if (m_tags == nullptr) {
                    m_tags = gst_tag_list_new_empty();
                }
                gst_tag_list_insert(m_tags, tags, GST_TAG_MERGE_KEEP);
                gchar* a = nullptr;
                if (gst_tag_list_get_string(tags, GST_TAG_ARTIST, &a) && a != nullptr && m_lastArtist != a) {
                    m_lastArtist = a;
                    artist = a;
                }
                g_free(a);
                gst_tag_list_unref(tags);
                break;
            }
            default:
                break;
        }
    }
    if (!artist.empty() && m_artistSink) {
        m_artistSink(artist);
    }
    if (notify != 0) {
        report(notify, ext1);
    }
    if (duration) {
        int d = durationMs();
        if (d >= 0) {
            report(E_VYR_MEDIA_PLAYER_NOTIFY_DURATION_CHANGED, d);
        }
    }
}
