#include "bench_media.h"

#include <map>

namespace mpbench {
namespace {

BenchMedia g_media;
std::map<std::string, double> g_means;

}  // namespace

const BenchMedia& benchMedia() {
    return g_media;
}

void setBenchMedia(const BenchMedia& media) {
    g_media = media;
}

void recordRun(benchmark::State& state, const std::string& name, double totalSeconds) {
    double ms = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    g_means[name] = ms;
}

bool meanMs(const std::string& name, double* ms) {
    auto it = g_means.find(name);
    if (it == g_means.end()) {
        return false;
    }
    *ms = it->second;
    return true;
}

}  // namespace mpbench
