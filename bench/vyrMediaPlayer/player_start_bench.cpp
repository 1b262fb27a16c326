// From set-URI to the player's started notify (11003): setDataSource,
// prepare, the prepared notify, start, the started notify. The reset between
// iterations is not timed.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "bench_media.h"
#include "mediaplayer.h"
#include "player_start_bench.h"

namespace mpbench {
namespace {

std::mutex g_lock;
std::condition_variable g_changed;
std::vector<int> g_codes;

void clearNotes() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_codes.clear();
}

// True once `code` has arrived; false on an error notify or the timeout.
bool waitForNotify(int code) {
    std::unique_lock<std::mutex> lock(g_lock);
    bool arrived = false;
    g_changed.wait_for(lock, std::chrono::milliseconds(kTimeoutMs), [&] {
        for (int c : g_codes) {
            if (c == code) {
                arrived = true;
                return true;
            }
            if (c == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR) {
                return true;
            }
        }
        return false;
    });
    return arrived;
}

// Empty on success, else what went wrong.
const char* startOnce(MediaPlayer* mp, const char* path) {
    if (mp->setDataSource(path, nullptr) != 0) {
        return "setDataSource failed";
    }
    int rc = mp->prepare();
    if (rc != 0 && rc != E_VYR_MEDIA_PLAYER_ERROR_ASYNC) {
        return "prepare failed";
    }
    if (!waitForNotify(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED)) {
        return "no prepared notify";
    }
    if (mp->start() != 0) {
        return "start failed";
    }
    if (!waitForNotify(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING)) {
        return "no started notify";
    }
    return "";
}

void BM_PlayerSetUriToStarted(benchmark::State& state) {
    MediaPlayer* mp = MediaPlayer::Instance();
    const std::string path = benchMedia().devicePath;
    timeIterations(
        state, "player",
        [&] {
            clearNotes();
            return startOnce(mp, path.c_str());
        },
        [&] { mp->reset(); });
}

BENCHMARK(BM_PlayerSetUriToStarted)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

void onPlayerNotify(int code, int /*ext1*/, int /*ext2*/) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_codes.push_back(code);
    }
    g_changed.notify_all();
}

}  // namespace mpbench
