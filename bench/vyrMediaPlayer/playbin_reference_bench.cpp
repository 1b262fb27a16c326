// The reference: a bare playbin with fake sinks reaching PLAYING on the same
// file, once as a spawned gst-launch-1.0 (process start and registry load
// included) and once built in-process with gst_parse_launch (neither).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <gst/gst.h>

#include "bench_media.h"
#include "vyrtest/process.h"

namespace mpbench {
namespace {

const char* const kPlaybinName = "benchplay";

std::string playbinDescription() {
    return std::string("playbin name=") + kPlaybinName + " uri=" + benchMedia().fileUri +
           " audio-sink=fakesink video-sink=fakesink";
}

// gst-launch-1.0 -m prints every bus message; the playbin's own change to
// PLAYING is the line to wait for.
void BM_GstLaunchToPlaying(benchmark::State& state) {
    const std::string marker = std::string("from element \"") + kPlaybinName +
                               "\" (state-changed): GstMessageStateChanged, old-state=(GstState)paused, "
                               "new-state=(GstState)playing";
    const std::string name = std::string("name=") + kPlaybinName;
    const std::string uri = "uri=" + benchMedia().fileUri;
    std::unique_ptr<vyrtest::ChildProcess> launch;
    timeIterations(
        state, "gst-launch",
        [&] {
            launch.reset(new vyrtest::ChildProcess());
            if (!launch->start({"gst-launch-1.0", "-m", "playbin", name, uri, "audio-sink=fakesink",
                                "video-sink=fakesink"})) {
                return "gst-launch-1.0 did not start";
            }
            return launch->waitForOutput(marker, kTimeoutMs) ? "" : "gst-launch-1.0 did not reach PLAYING";
        },
        [&] { launch.reset(); });
}

// True once `pipeline` itself has changed to PLAYING; false on an error or the timeout.
bool waitForPlaying(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    bool playing = false;
    for (;;) {
        GstMessage* msg = gst_bus_timed_pop_filtered(
            bus, kTimeoutMs * GST_MSECOND, GstMessageType(GST_MESSAGE_STATE_CHANGED | GST_MESSAGE_ERROR));
        if (msg == nullptr) {
            break;
        }
        bool error = GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR;
        if (!error && GST_MESSAGE_SRC(msg) == GST_OBJECT(pipeline)) {
            GstState newState = GST_STATE_VOID_PENDING;
            gst_message_parse_state_changed(msg, nullptr, &newState, nullptr);
            playing = newState == GST_STATE_PLAYING;
        }
        gst_message_unref(msg);
        if (error || playing) {
            break;
        }
    }
    gst_object_unref(bus);
    return playing;
}

// The steps gst-launch-1.0 takes: parse, PAUSED, wait for the preroll, PLAYING.
const char* playOnce(GstElement** pipeline) {
    GError* err = nullptr;
    *pipeline = gst_parse_launch(playbinDescription().c_str(), &err);
    g_clear_error(&err);
    if (*pipeline == nullptr) {
        return "gst_parse_launch failed";
    }
    gst_element_set_state(*pipeline, GST_STATE_PAUSED);
    if (gst_element_get_state(*pipeline, nullptr, nullptr, kTimeoutMs * GST_MSECOND) !=
        GST_STATE_CHANGE_SUCCESS) {
        return "no preroll";
    }
    if (gst_element_set_state(*pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        !waitForPlaying(*pipeline)) {
        return "did not reach PLAYING";
    }
    return "";
}

void BM_ParseLaunchToPlaying(benchmark::State& state) {
    GstElement* pipeline = nullptr;
    timeIterations(
        state, "in-process", [&] { return playOnce(&pipeline); },
        [&] {
            if (pipeline != nullptr) {
                gst_element_set_state(pipeline, GST_STATE_NULL);
                gst_object_unref(pipeline);
                pipeline = nullptr;
            }
        });
}

BENCHMARK(BM_GstLaunchToPlaying)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLaunchToPlaying)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mpbench
