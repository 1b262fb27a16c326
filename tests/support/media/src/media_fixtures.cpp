// Media fixtures generated with GStreamer (see media_fixtures.h).
#include <fstream>
#include <random>

#include <gst/gst.h>

#include "vyrtest/media_fixtures.h"
#include "vyrtest/media_sinks.h"

namespace vyrtest {
namespace media {
namespace {

struct FixtureRecipe {
    Fixture fixture;
    const char* name;
    const char* pipeline;  // writes through "filesink name=out"; "taginject name=tags" gets kTags
};

const char* const kTags = "title=\"Fixture Title\",artist=\"Fixture Artist\",album=\"Fixture Album\"";

// 40 buffers of 1024 samples at 44.1 kHz: just under one second.
const FixtureRecipe kRecipes[] = {
    {Fixture::OggVorbis, "a.ogg",
     "audiotestsrc num-buffers=40 ! audioconvert ! vorbisenc ! oggmux ! filesink name=out"},
    {Fixture::Mp3, "a.mp3",
     "audiotestsrc num-buffers=40 ! audioconvert ! lamemp3enc ! xingmux ! filesink name=out"},
    {Fixture::Wav, "a.wav", "audiotestsrc num-buffers=40 ! audioconvert ! wavenc ! filesink name=out"},
    {Fixture::WebmVideo, "v.webm",
     "webmmux name=mux ! filesink name=out "
     "videotestsrc num-buffers=15 ! video/x-raw,width=160,height=120,framerate=15/1 ! vp8enc deadline=1 ! "
     "mux. "
     "audiotestsrc num-buffers=40 ! audioconvert ! vorbisenc ! mux."},
    {Fixture::OggTwoAudio, "two.ogg",
     "oggmux name=mux ! filesink name=out "
     "audiotestsrc num-buffers=40 ! audioconvert ! vorbisenc ! mux. "
     "audiotestsrc num-buffers=40 freq=880 ! audioconvert ! vorbisenc ! mux."},
    {Fixture::TaggedOgg, "tagged.ogg",
     "audiotestsrc num-buffers=40 ! taginject name=tags ! audioconvert ! vorbisenc ! oggmux ! filesink "
     "name=out"},
    {Fixture::TaggedMp3, "tagged.mp3",
     "audiotestsrc num-buffers=40 ! taginject name=tags ! audioconvert ! lamemp3enc ! id3v2mux ! filesink "
     "name=out"},
    {Fixture::Jpeg, "a.jpg",
     "videotestsrc num-buffers=1 ! video/x-raw,width=64,height=48 ! jpegenc ! filesink name=out"},
};

const FixtureRecipe* recipe(Fixture f) {
    for (const FixtureRecipe& r : kRecipes) {
        if (r.fixture == f) {
            return &r;
        }
    }
    return nullptr;
}

void setError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

}  // namespace

const char* fixtureName(Fixture f) {
    const FixtureRecipe* r = recipe(f);
    return r ? r->name : "unknown";
}

bool runToFile(const std::string& pipeline, const std::string& path, std::string* error) {
    if (!ensureGst()) {
        setError(error, "GStreamer not usable");
        return false;
    }
    GError* err = nullptr;
    GstElement* p = gst_parse_launch(pipeline.c_str(), &err);
    if (p == nullptr || err != nullptr) {
        setError(error, std::string("parse: ") + (err ? err->message : "?"));
        g_clear_error(&err);
        if (p != nullptr) {
            gst_object_unref(p);
        }
        return false;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(p), "out");
    GstElement* tags = gst_bin_get_by_name(GST_BIN(p), "tags");
    if (out == nullptr) {
        setError(error, "pipeline has no element named out");
        gst_object_unref(p);
        return false;
    }
    g_object_set(out, "location", path.c_str(), nullptr);
    gst_object_unref(out);
    if (tags != nullptr) {
        g_object_set(tags, "tags", kTags, nullptr);
        gst_object_unref(tags);
    }
    bool ok = false;
    if (gst_element_set_state(p, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        setError(error, "pipeline does not start");
    } else {
        GstBus* bus = gst_element_get_bus(p);
        // Encoding runs faster than real time; the timeout is only the failure path.
        GstMessage* msg = gst_bus_timed_pop_filtered(
            bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (msg == nullptr) {
            setError(error, "pipeline did not finish");
        } else if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
            GError* e = nullptr;
            gst_message_parse_error(msg, &e, nullptr);
            setError(error, std::string("pipeline error: ") + (e ? e->message : "?"));
            g_clear_error(&e);
        } else {
            ok = true;
        }
        if (msg != nullptr) {
            gst_message_unref(msg);
        }
        gst_object_unref(bus);
    }
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    return ok;
}

bool makeFixture(Fixture f, const std::string& path, std::string* error) {
    const FixtureRecipe* r = recipe(f);
    if (r == nullptr) {
        setError(error, "unknown fixture");
        return false;
    }
    return runToFile(r->pipeline, path, error);
}

bool writeJunk(const std::string& path, size_t size) {
    std::mt19937 gen(20261221u);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < size && out; i++) {
        out.put(static_cast<char>(gen() & 0xFF));
    }
    return static_cast<bool>(out);
}

}  // namespace media
}  // namespace vyrtest
