// Brings the player up over a private device root with one generated Ogg
// file, runs the start-up benchmarks and closes with their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

#include <gst/gst.h>

#include "bench_media.h"
#include "mediaplayer.h"
#include "player_start_bench.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/media_sinks.h"
#include "vyrtest/temp_root.h"
#include "vyrbench/bench_args.h"

namespace {

// The player's console lines go to standard output; the figures go to standard error.
void silenceStdout() {
    int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devnull >= 0) {
        dup2(devnull, 1);
        close(devnull);
    }
}

bool bringUp(MediaPlayer* mp, const vyrtest::TempRoot& root) {
    using namespace vyrtest::media;
    if (mp->regMediaPlayerMSGHandler(mpbench::onPlayerNotify) != 0 || mp->initCheck() != 0 || !ensureGst()) {
        std::fprintf(stderr, "the player did not initialise\n");
        return false;
    }
    selectVideoSink(VideoSink::WithBoardProperties);
    if (mp->runMainloop() != 0) {
        std::fprintf(stderr, "the player's loop thread did not start\n");
        return false;
    }
    mpbench::BenchMedia media;
    media.devicePath = std::string("/media/") + fixtureName(Fixture::OggVorbis);
    std::string file = root.path(media.devicePath);
    std::string error;
    if (!makeFixture(Fixture::OggVorbis, file, &error)) {
        std::fprintf(stderr, "cannot generate %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    if (uri == nullptr) {
        std::fprintf(stderr, "no uri for %s\n", file.c_str());
        return false;
    }
    media.fileUri = uri;
    g_free(uri);
    mpbench::setBenchMedia(media);
    return true;
}

void printRatio(const char* reference, const char* label) {
    double player = 0;
    double other = 0;
    if (mpbench::meanMs("player", &player) && mpbench::meanMs(reference, &other) && other > 0) {
        std::fprintf(stderr, "set-URI to started %.2f ms, %s %.2f ms, ratio %.2f\n", player, label, other,
                     player / other);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    silenceStdout();
    // The player's registry and the generated file live under this root; the
    // spawned gst-launch-1.0 inherits the registry setting and shares it.
    vyrtest::TempRoot root;
    root.mkdir("/tmp");
    root.mkdir("/media");
    MediaPlayer* mp = MediaPlayer::Instance();
    int rc = 1;
    if (bringUp(mp, root)) {
        // Colours only on a terminal: the figures are often kept in a file.
        benchmark::ConsoleReporter reporter(isatty(2) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
        reporter.SetOutputStream(&std::cerr);
        reporter.SetErrorStream(&std::cerr);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatio("gst-launch", "gst-launch-1.0 playbin to PLAYING");
        printRatio("in-process", "in-process playbin to PLAYING");
        rc = 0;
    }
    mp->reset();
    mp->release();
    benchmark::Shutdown();
    return rc;
}
