#include "gst_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "mp_log.h"
#include "vyr_mediaplayer_common_type.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace mpgst {

gchar* mediaUri(const char* uriOrName) {
    if (uriOrName == nullptr || uriOrName[0] == '\0') {
        return nullptr;
    }
    GError* err = nullptr;
    if (gst_uri_is_valid(uriOrName)) {
        if (!gst_uri_has_protocol(uriOrName, "file")) {
            return g_strdup(uriOrName);
        }
        gchar* path = g_filename_from_uri(uriOrName, nullptr, &err);
        if (path == nullptr) {
            MP_ERROR("bad file uri %s: %s\n", uriOrName, err ? err->message : "?");
            g_clear_error(&err);
            return nullptr;
        }
        gchar* uri = g_filename_to_uri(vyrhost::rootPath(path).c_str(), nullptr, &err);
        g_free(path);
        g_clear_error(&err);
        return uri;
    }
    std::string name = uriOrName[0] == '/' ? vyrhost::rootPath(uriOrName) : std::string(uriOrName);
    gchar* uri = gst_filename_to_uri(name.c_str(), &err);
    if (uri == nullptr) {
        MP_ERROR("can not make an uri of %s: %s\n", uriOrName, err ? err->message : "?");
    }
    g_clear_error(&err);
    return uri;
}

GstElement* playbinSink(GstElement* playbin, const char* which) {
    GstElement* sink = nullptr;
    g_object_get(playbin, which, &sink, nullptr);
    // An auto-plugging sink (autovideosink) is a bin around the real sink.
    while (sink != nullptr && GST_IS_BIN(sink)) {
        GstElement* inner = nullptr;
        GstIterator* it = gst_bin_iterate_sinks(GST_BIN(sink));
        GValue item = G_VALUE_INIT;
        if (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            inner = GST_ELEMENT(g_value_dup_object(&item));
            g_value_unset(&item);
        }
        gst_iterator_free(it);
        if (inner == nullptr) {
            break;
        }
        gst_object_unref(sink);
        sink = inner;
    }
    return sink;
}

const char* sourceName(GstMessage* msg) {
    return GST_MESSAGE_SRC(msg) != nullptr ? GST_MESSAGE_SRC_NAME(msg) : "?";
}

bool hasProperty(GstElement* element, const char* name) {
    return element != nullptr && g_object_class_find_property(G_OBJECT_GET_CLASS(element), name) != nullptr;
}

bool setBool(GstElement* element, const char* name, gboolean value) {
    if (!hasProperty(element, name)) {
        MP_DEBUG("%s has no property '%s'\n", element ? GST_ELEMENT_NAME(element) : "(null)", name);
        return false;
    }
    g_object_set(element, name, value, nullptr);
    return true;
}

bool setInt(GstElement* element, const char* name, int value) {
    if (!hasProperty(element, name)) {
        MP_DEBUG("%s has no property '%s'\n", element ? GST_ELEMENT_NAME(element) : "(null)", name);
        return false;
    }
    g_object_set(element, name, value, nullptr);
    return true;
}

bool getInt(GstElement* element, const char* name, int* value) {
    if (!hasProperty(element, name)) {
        MP_DEBUG("%s has no property '%s'\n", element ? GST_ELEMENT_NAME(element) : "(null)", name);
        return false;
    }
    gint v = 0;
    g_object_get(element, name, &v, nullptr);
    *value = v;
    return true;
}

GstElement* keepSink(std::mutex& lock, GstElement*& slot, GstElement* fetchFrom, GstElement* const& current) {
    std::lock_guard<std::mutex> guard(lock);
    if (slot == nullptr && fetchFrom != nullptr && fetchFrom == current) {
        slot = playbinSink(fetchFrom, "video-sink");
    }
    return slot != nullptr ? GST_ELEMENT(gst_object_ref(slot)) : nullptr;
}

void dropSink(std::mutex& lock, GstElement*& slot) {
    std::lock_guard<std::mutex> guard(lock);
    if (slot != nullptr) {
        gst_object_unref(slot);
        slot = nullptr;
    }
}

bool stateNow(GstElement* element, GstState* current, GstState* pending) {
    return gst_element_get_state(element, current, pending, 0) != GST_STATE_CHANGE_FAILURE;
}

bool restsIn(GstElement* element, GstState state) {
    GstState current = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    return stateNow(element, &current, &pending) && current == state && pending == GST_STATE_VOID_PENDING;
}

GstState settledState(GstElement* element) {
    GstState current = GST_STATE_VOID_PENDING;
    gst_element_get_state(element, &current, nullptr, GST_CLOCK_TIME_NONE);
    return current;
}

void setStateAndWait(GstElement* element, GstState state) {
    gst_element_set_state(element, state);
    gst_element_get_state(element, nullptr, nullptr, GST_CLOCK_TIME_NONE);
}

static int resultSuccessOrAsync(GstStateChangeReturn ret) {
    return (ret == GST_STATE_CHANGE_SUCCESS || ret == GST_STATE_CHANGE_ASYNC)
               ? E_VYR_MEDIA_PLAYER_ERROR_NONE
               : E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
}

int requestState(GstElement* element, GstState state) {
    int result = resultSuccessOrAsync(gst_element_set_state(element, state));
    if (result != 0) {
        MP_ERROR("set state %s failed\n", gst_element_state_get_name(state));
    }
    return result;
}

int resultPreroll(GstStateChangeReturn ret) {
    switch (ret) {
        case GST_STATE_CHANGE_SUCCESS:
        case GST_STATE_CHANGE_NO_PREROLL:
            return E_VYR_MEDIA_PLAYER_ERROR_NONE;
        case GST_STATE_CHANGE_ASYNC:
            return E_VYR_MEDIA_PLAYER_ERROR_ASYNC;
        default:
            MP_ERROR("set state PAUSED failed\n");
            return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
}

void removeWatch(guint& id) {
    if (id != 0) {
        g_source_remove(id);
        id = 0;
    }
}

bool localSourceUsable(const gchar* uri) {
    if (uri == nullptr || !gst_uri_has_protocol(uri, "file")) {
        return true;
    }
    gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
    if (path == nullptr) {
        return true;
    }
    // Without waiting: a FIFO opens at once this way and is then refused.
    vyrhost::UniqueFd fd(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    bool usable = !fd || (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode));
    if (!usable) {
        MP_ERROR("not a regular file: %s\n", path);
    }
    g_free(path);
    return usable;
}

GstElement* newPlaybin(const char* name, const gchar* uri, const gchar* suburi, guint flags,
                       GstBusFunc onMessage, gpointer data, guint* watchId) {
    GstElement* playbin = gst_element_factory_make("playbin", name);
    if (playbin == nullptr) {
        MP_ERROR("create playbin failed\n");
        return nullptr;
    }
    g_object_set(playbin, "uri", uri, nullptr);
    if (suburi != nullptr) {
        g_object_set(playbin, "suburi", suburi, nullptr);
    }
    g_object_set(playbin, "flags", flags, nullptr);
    GstBus* bus = gst_element_get_bus(playbin);
    if (bus == nullptr) {
        MP_ERROR("get bus failed\n");
        gst_object_unref(playbin);
        return nullptr;
    }
    *watchId = gst_bus_add_watch(bus, onMessage, data);
    gst_object_unref(bus);
    return playbin;
}

void teardownPlaybin(GstElement*& playbin, guint& watchId, std::mutex& sinkLock, GstElement*& keptSink) {
    removeWatch(watchId);
    GstElement* old = nullptr;
    {
        // A message already being handled on the loop thread sees no playbin
        // from here on, so it cannot keep this playbin's sink for the next one.
        std::lock_guard<std::mutex> guard(sinkLock);
        old = playbin;
        playbin = nullptr;
        if (keptSink != nullptr) {
            gst_object_unref(keptSink);
            keptSink = nullptr;
        }
    }
    if (old != nullptr) {
        setStateAndWait(old, GST_STATE_NULL);
        gst_object_unref(old);
    }
}

}  // namespace mpgst
