// The voice service and the karaoke service, each the real program against
// the stand-in platform in a temporary root, called by 200 concurrent callers
// on links of their own, 25 calls each, cycling through the service's whole
// method table with scalar params of every JSON type. Prints the median and
// the longest call of each service in one run (target: the voice service's
// median within 10 times the karaoke service's).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrbench/bench_args.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/karaoke_nodes.h"
#include "vyrtest/platform_standins.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

constexpr int kCallers = 200;
constexpr int kCallsEach = 25;

const char* const kVoxMethods[] = {"getAiModel",       "setAiModel",
                                   "getSpeechState",   "ask",
                                   "redrawImage",      "setRecognizerLanguage",
                                   "getPageContent",   "speakText",
                                   "audioResume",      "audioPause",
                                   "audioStop",        "setDataSource",
                                   "sendResumeEvent",  "sendPauseEvent",
                                   "playPreviousPage", "playNextPage",
                                   "getBookInfo",      "skipCurPlaying",
                                   "setVoiceName",     "getReadBookState"};
const char* const kKaraokeMethods[] = {
    "enable",         "disable",           "isEnable",          "suspend",
    "resume",         "setMicSoundEnable", "getMicSoundEnable", "getMicVolume",
    "setMicVolume",   "getReverb",         "setReverb",         "getSoundEffect",
    "setSoundEffect", "getMicPlugState"};

std::vector<Json::Value> scalars() {
    std::vector<Json::Value> v;
    v.emplace_back(Json::nullValue);
    v.emplace_back(true);
    v.emplace_back(-1);
    v.emplace_back(101);
    v.emplace_back(100000);
    v.emplace_back(static_cast<Json::Int64>(-2147483649LL));
    v.emplace_back(static_cast<Json::Int64>(2147483648LL));
    v.emplace_back(9223372036854775808.0);  // 2^63
    v.emplace_back(static_cast<Json::Int64>(INT64_MIN));
    v.emplace_back(static_cast<Json::UInt64>(UINT64_MAX));
    v.emplace_back(1.5e308);
    v.emplace_back(-0.5);
    v.emplace_back("50");
    return v;
}

// Every key a method of either table reads.
const char* const kKeys[] = {"text",       "fromUI",      "id",          "data",         "pghCount",
                             "targetPage", "textContent", "curEntryRow", "curEntryPage", "bookId",
                             "textUri",    "imageUri",    "voiceName",   "targetRow",    "targetBookId",
                             "bookName",   "enable",      "volume",      "reverb",       "effect"};

// The scalars bare, then each as the value of every key of an object.
std::vector<Json::Value> params() {
    std::vector<Json::Value> v = scalars();
    for (const Json::Value& s : scalars()) {
        Json::Value obj(Json::objectValue);
        for (const char* key : kKeys) {
            obj[key] = s;
        }
        v.push_back(obj);
    }
    return v;
}

struct Result {
    double medianMs = -1;
    double maxMs = -1;
    int failedLinks = 0;
    std::vector<std::pair<double, std::string>> slowest;  // median per method, slowest first
};

double medianOf(std::vector<double> v) {
    if (v.empty()) {
        return -1;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <size_t N>
Result crowd(const std::string& service, const char* const (&methods)[N]) {
    const std::vector<Json::Value> params = ::params();
    std::vector<std::vector<double>> times(kCallers);
    std::vector<int> linked(kCallers, 0);
    std::vector<std::vector<size_t>> methodOf(kCallers);
    std::vector<std::thread> threads;
    for (int c = 0; c < kCallers; ++c) {
        threads.emplace_back([&, c] {
            auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
            if (!client->init(service)) {
                return;
            }
            linked[c] = 1;
            for (int i = 0; i < kCallsEach; ++i) {
                const size_t k = static_cast<size_t>(c * kCallsEach + i);
                Json::Value req;
                req["method"] = methods[k % N];
                req["param"] = params[(k / N) % params.size()];
                Json::Value reply;
                const auto t0 = std::chrono::steady_clock::now();
                client->sendCmd(req, reply);  // a handler's false is an answer too
                times[c].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                methodOf[c].push_back(k % N);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::vector<double> all;
    std::vector<std::vector<double>> perMethod(N);
    Result r;
    for (int c = 0; c < kCallers; ++c) {
        r.failedLinks += linked[c] ? 0 : 1;
        all.insert(all.end(), times[c].begin(), times[c].end());
        for (size_t i = 0; i < times[c].size(); ++i) {
            perMethod[methodOf[c][i]].push_back(times[c][i]);
        }
    }
    r.medianMs = medianOf(all);
    r.maxMs = all.empty() ? -1 : *std::max_element(all.begin(), all.end());
    for (size_t m = 0; m < N; ++m) {
        r.slowest.emplace_back(medianOf(perMethod[m]), methods[m]);
    }
    std::sort(r.slowest.rbegin(), r.slowest.rend());
    return r;
}

bool copyShipped(const vyrtest::TempRoot& root, const std::string& devicePath) {
    std::string text;
    return vyrhost::readFile(std::string(VYR_SOURCE_DIR) + "/rootfs" + devicePath, &text) &&
           !root.write(devicePath, text).empty();
}

}  // namespace

int main(int argc, char** argv) {
    const int args = vyrbench::checkArgs(argc, argv);
    if (args >= 0) {
        return args;
    }
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", R"({"volume": 100, "mute": false, "soundOutput": 0})");
    if (!copyShipped(root, "/factory/sys.ini") ||
        !copyShipped(root, "/orvell/third/ferrant/quorin/config.json") ||
        !copyShipped(root, "/orvell/third/ferrant/quorin/environmental_sound.json") ||
        !vyrtest::makeKaraokeNodes(root.dir())) {
        std::fprintf(stderr, "cannot lay out the root\n");
        return 1;
    }
    vyrtest::PlatformStandIns platform;
    if (!vyrtest::waitIpcService("quorin.platform") || !vyrtest::waitIpcService("sam")) {
        std::fprintf(stderr, "the stand-in platform did not come up\n");
        return 1;
    }
    vyrtest::ChildProcess vox;
    vyrtest::ChildProcess karaoke;
    // Their logs would drown the figures: each program's output goes nowhere
    // (its path is an argument of the shell, never part of the script).
    const std::string quiet = "exec \"$0\" >/dev/null 2>&1";
    if (!vox.start({"/bin/sh", "-c", quiet, vyrtest::builtProgram("VoxService")},
                   {"VYR_SPEECH_BACKEND=scripted"}, false) ||
        !karaoke.start({"/bin/sh", "-c", quiet, vyrtest::builtProgram("karaoke")}, {}, false) ||
        !vyrtest::waitIpcService("Quorin.VoxService") || !vyrtest::waitIpcService("zemios.karaoke")) {
        std::fprintf(stderr, "a service did not come up\n");
        return 1;
    }
    const Result k = crowd("zemios.karaoke", kKaraokeMethods);
    const Result v = crowd("Quorin.VoxService", kVoxMethods);
    std::printf("%d callers x %d calls, every method, scalar params bare and under every key\n", kCallers,
                kCallsEach);
    std::printf("karaoke service: median %.2f ms, max %.2f ms, links failed %d\n", k.medianMs, k.maxMs,
                k.failedLinks);
    std::printf("voice service:   median %.2f ms, max %.2f ms, links failed %d\n", v.medianMs, v.maxMs,
                v.failedLinks);
    for (const Result* r : {&k, &v}) {
        std::printf("  slowest medians:");
        for (size_t i = 0; i < 3 && i < r->slowest.size(); ++i) {
            std::printf(" %s %.2f ms", r->slowest[i].second.c_str(), r->slowest[i].first);
        }
        std::printf("\n");
    }
    std::printf("voice median / karaoke median: %.1f (target at most 10)\n",
                k.medianMs > 0 ? v.medianMs / k.medianMs : -1.0);
    const bool up = vox.running() && karaoke.running();
    if (!up) {
        std::fprintf(stderr, "a service ended during the run\n");
    }
    return up && k.failedLinks == 0 && v.failedLinks == 0 ? 0 : 1;
}
