#pragma once
// What the start-up benchmarks share: the generated file they all play, a
// bounded iteration count, and the mean of each run for the closing ratio.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace mpbench {

constexpr int kIterations = 15;
// Failure path only: a start that never comes ends the run.
constexpr int kTimeoutMs = 20000;

struct BenchMedia {
    std::string devicePath;  // what the player is given ("/media/a.ogg")
    std::string fileUri;     // the same file for playbin ("file:///...")
};
const BenchMedia& benchMedia();
void setBenchMedia(const BenchMedia& media);

// Ends a run of timed iterations: the mean in milliseconds as counter "ms",
// kept under `name` for the closing ratio.
void recordRun(benchmark::State& state, const std::string& name, double totalSeconds);
bool meanMs(const std::string& name, double* ms);

// Times `attempt` (returns "" or what went wrong) in every iteration;
// `cleanup` runs after it, untimed, before the next one. A failure ends the run.
template <typename Attempt, typename Cleanup>
void timeIterations(benchmark::State& state, const std::string& name, Attempt attempt, Cleanup cleanup) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        const char* failure = attempt();
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        cleanup();
        if (failure[0] != '\0') {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordRun(state, name, total);
}

}  // namespace mpbench
