#include "AudioPlayer.h"

#include <json/json.h>

#include "SpeechSynthesizer.h"
#include "VoxLog.h"

namespace quorin {
namespace service {

namespace {
void raise(SynthesizeEvent evt) {
    Json::Value data;
    data["type"] = SyzEventStrings[evt];
    SpeechSynthesizer::Instance()->sendSynthesizeEvent(evt, data);
}
}  // namespace

AudioPlayer* AudioPlayer::Instance() {
    // Never destroyed: its loop thread may still run at exit.
    static AudioPlayer* player = new AudioPlayer();
    return player;
}

bool AudioPlayer::init() {
    gst_init(nullptr, nullptr);
    std::lock_guard<std::mutex> life(m_lifeMutex);
    // One pipeline, one bus watch and one loop thread: an earlier set goes first.
    Loop old;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        old = teardownLocked();
    }
    finish(old);
    std::lock_guard<std::mutex> lk(m_mutex);
    GstElement* pipeline = gst_element_factory_make("playbin", "audio_player");
    if (pipeline == nullptr) {
        VOX_ERROR("Not all elements could be created.\n");
        return false;
    }
    m_pipeline = pipeline;
    m_loop = g_main_loop_new(nullptr, FALSE);
    m_bus = gst_element_get_bus(m_pipeline);
    m_watchId = gst_bus_add_watch(m_bus, &AudioPlayer::bus_call, this);
    m_loopThread = g_thread_new("runMainloopthread", &AudioPlayer::runMainloopthread, this);
    gst_element_set_state(m_pipeline, GST_STATE_READY);
    return true;
}

gpointer AudioPlayer::runMainloopthread(gpointer data) {
    auto* player = static_cast<AudioPlayer*>(data);
    GMainLoop* loop = nullptr;
    {
        std::lock_guard<std::mutex> lk(player->m_mutex);
        if (player->m_loop != nullptr) {
            loop = g_main_loop_ref(player->m_loop);
        }
    }
    if (loop != nullptr) {
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
    }
    return nullptr;
}

void AudioPlayer::audioPlay(const char* path) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_pipeline == nullptr) {
        return;
    }
    if (path != nullptr) {
        gchar* uri = gst_filename_to_uri(path, nullptr);
        if (uri == nullptr) {
            VOX_ERROR("cannot make a URI of %s\n", path);
            return;
        }
        g_free(m_uri);
        m_uri = uri;
        VOX_DEBUG("playing the uri is: %s\n", m_uri);
    }
    if (m_uri == nullptr) {
        return;
    }
    g_object_set(m_pipeline, "uri", m_uri, nullptr);
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    gst_element_get_state(m_pipeline, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    if (m_state == GST_STATE_PAUSED) {
        VOX_DEBUG("The user has already set the pause state, so there is no need to playing.\n");
    } else if (!m_skip) {
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        m_state = GST_STATE_PLAYING;
    } else {
        VOX_DEBUG("skip current playing: %d\n", m_skip);
    }
}

AudioPlayer::Loop AudioPlayer::teardownLocked() {
    Loop old;
    if (m_pipeline == nullptr) {
        return old;
    }
    g_free(m_uri);
    m_uri = nullptr;
    if (m_watchId != 0) {
        g_source_remove(m_watchId);
        m_watchId = 0;
    }
    gst_object_unref(m_bus);
    m_bus = nullptr;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    m_skip = false;
    m_state = GST_STATE_NULL;
    old.thread = m_loopThread;
    old.loop = m_loop;
    m_loopThread = nullptr;
    m_loop = nullptr;
    return old;
}

// Outside m_mutex: the loop thread may be waiting for it in a bus message.
void AudioPlayer::finish(Loop old) {
    if (old.loop != nullptr) {
        // Quit from inside the loop: a quit before its thread entered it would be lost.
        g_idle_add_full(
            G_PRIORITY_HIGH,
            [](gpointer loop) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            old.loop, reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
    }
    if (old.thread != nullptr) {
        if (old.thread != g_thread_self()) {
            g_thread_join(old.thread);
        } else {
            g_thread_unref(old.thread);
        }
    }
}

void AudioPlayer::audioStop() {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    Loop old;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        old = teardownLocked();
    }
    finish(old);
}

void AudioPlayer::setPipelineState(GstState state) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_pipeline == nullptr) {
        return;
    }
    gst_element_set_state(m_pipeline, state);
    m_state = state;
}

void AudioPlayer::skipCurPlaying(bool skip) {
    std::lock_guard<std::mutex> lk(m_mutex);
    VOX_DEBUG("skip is: %d\n", skip);
    m_skip = skip;
}

void AudioPlayer::setStartNotify(bool notify) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_startNotify = notify;
}

GstState AudioPlayer::requestedState() {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_state;
}

bool AudioPlayer::currentState(GstClockTime timeout, GstState* state) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_pipeline == nullptr) {
        return false;
    }
    GstState current = GST_STATE_NULL;
    gst_element_get_state(m_pipeline, &current, nullptr, timeout);
    *state = current;
    return true;
}

bool AudioPlayer::hasPipeline() {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_pipeline != nullptr;
}

GstElement* AudioPlayer::pipelineRef() {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_pipeline != nullptr ? GST_ELEMENT(gst_object_ref(m_pipeline)) : nullptr;
}

gboolean AudioPlayer::bus_call(GstBus*, GstMessage* msg, gpointer data) {
    auto* player = static_cast<AudioPlayer*>(data);
    switch (GST_MESSAGE_TYPE(msg)) {
        case GST_MESSAGE_ERROR: {
            GError* err = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(msg, &err, &debug);
            VOX_ERROR("Error received from element %s: %s\n", GST_OBJECT_NAME(msg->src),
                      err != nullptr ? err->message : "");
            g_clear_error(&err);
            g_free(debug);
            raise(E_PLAYBACK_ERROR);
            break;
        }
        case GST_MESSAGE_STATE_CHANGED: {
            GstState oldState, newState, pending;
            gst_message_parse_state_changed(msg, &oldState, &newState, &pending);
            VOX_DEBUG(
                "msg:GST_MESSAGE_STATE_CHANGED, msg=%#x, typename=%s,srcname=%s, old=%s, cur=%s, "
                "pending=%s\n",
                GST_MESSAGE_TYPE(msg), GST_MESSAGE_TYPE_NAME(msg),
                msg->src != nullptr ? GST_OBJECT_NAME(msg->src) : "(NULL)",
                gst_element_state_get_name(oldState), gst_element_state_get_name(newState),
                gst_element_state_get_name(pending));
            if (newState != GST_STATE_PLAYING) {
                break;
            }
            bool notify = false;
            {
                std::lock_guard<std::mutex> lk(player->m_mutex);
                if (player->m_pipeline != nullptr && msg->src == GST_OBJECT(player->m_pipeline) &&
                    player->m_startNotify) {
                    player->m_startNotify = false;
                    notify = true;
                }
            }
            if (notify) {
                raise(E_AUDIO_START_PLAYING);
            }
            break;
        }
        case GST_MESSAGE_EOS:
            VOX_DEBUG("GST_MESSAGE_EOS received\n");
            player->setPipelineState(GST_STATE_READY);
            raise(E_AUDIO_STATE_PLAYBACK_COMPLETED);
            break;
        default:
            break;
    }
    return TRUE;
}

}  // namespace service
}  // namespace quorin
