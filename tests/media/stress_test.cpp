// The media service at its caps: callers at once, listeners that block for
// a while or for good, a client slow past the bound that relinks, one that
// ends in the middle of the run. Every call returns (answered, or failed
// once the link is down) within a bound: past it the watchdog ends the
// service, which frees the callers, and the test fails; it never hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "MediaClient.h"
#include "media_service_fixture.h"
#include "vyrtest/process.h"
#include "vyrtest/wait.h"

namespace {

using media::ipc::MediaClient;

constexpr int kWatchdogMs = 120000;

std::atomic<int> g_events{0};
// Every eighth event holds its listener past the service's bound.
void slowNowAndThen(int id, Json::Value& value) {
    mediatest::recordClientEvent(id, value);
    if (++g_events % 8 == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
}

class Relinker : public media::ipc::MediaEvtListener {
public:
    void onLinkDied(MediaClient* client) override {
        ended.add(1);
        if (client->relink()) {
            client->addEventListener(media::CALLBACK_EVT_MEDIA, slowNowAndThen);
        }
    }
    vyrtest::Recorder<int> ended;
};

void call(int n, const std::string& ogg) {
    auto* c = MediaClient::getInstance();
    char text[media::ipc::kArtistTextSize];
    bool enabled = false;
    switch (n % 6) {
        case 0:
            c->Media_getMediaState();
            break;
        case 1:
            c->Media_getDuration();
            break;
        case 2:
            c->Media_getartist(text);
            break;
        case 3:
            c->Media_isSubtitleEnabled(&enabled);
            break;
        case 4:
            c->Media_getAudioCodecType(text, 0);
            break;
        default:
            // Raises events for every client.
            c->Media_startPlaying(ogg.c_str(), false, 0, 0);
            break;
    }
}

void stress(int callers, int callsEach) {
    mediatest::MediaFiles files;
    const std::string ogg = files.ogg();
    vyrtest::ChildProcess player;
    ASSERT_TRUE(mediatest::startPlayer(player, "", {"VYR_MEDIA_CLIENT_TIMEOUT_MS=200"}));
    auto relinker = std::make_shared<Relinker>();
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(relinker), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, slowNowAndThen));

    std::vector<std::unique_ptr<vyrtest::ChildProcess>> probes;
    for (int i = 0; i < 6; ++i) {
        probes.push_back(std::make_unique<vyrtest::ChildProcess>());
        // The first four never return from an event; the others keep up.
        std::vector<std::string> env;
        if (i < 4) {
            env.push_back("VYR_PROBE_STALL=1");
        }
        ASSERT_TRUE(probes.back()->start({vyrtest::builtProgram("media_client_probe")}, env));
        ASSERT_TRUE(probes.back()->waitForOutput("\nlinked\n")) << probes.back()->output();
    }

    const int total = callers * callsEach;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < callsEach; ++n) {
                call(t + n, ogg);
                if (++done == total) {
                    // The service says something after the count is in, for the wait below.
                    call(0, ogg);
                }
            }
        });
    }
    // The player's output is read while waiting: a full pipe would stop it.
    auto reached = [&](int n) {
        return player.waitForOutputWhere([&](const std::string&) { return done.load() >= n; }, kWatchdogMs);
    };
    const bool half = reached(total / 2);
    // One client ends in the middle of the run, one of the stuck ones too.
    probes[5]->kill(SIGKILL);
    probes[0]->kill(SIGKILL);
    const bool all = half && reached(total);
    if (!all) {
        // The watchdog: ending the service frees every caller.
        player.kill(SIGKILL);
    }
    for (auto& t : threads) {
        t.join();
    }
    ASSERT_TRUE(all) << done.load() << " of " << total << " calls returned";
    EXPECT_TRUE(player.running()) << player.output();

    // Still served: once linked (again), a play's events arrive.
    if (!client->isLinked()) {
        ASSERT_TRUE(client->relink());
        ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, slowNowAndThen));
    }
    mediatest::clearClientEvents();
    EXPECT_EQ(client->Media_startPlaying(ogg.c_str(), false, 0, 0), 0);
    EXPECT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << player.output();
    EXPECT_TRUE(probes[4]->running());
}

TEST(MediaServiceStress, CallersBlockingListenersAndAClientEndingMidRun) {
    stress(2, 150);
}

// Four times the service's binder threads (16) at once.
TEST(MediaServiceStress, CallersAtFourTimesThePoolAreAllAnswered) {
    stress(64, 30);
}

}  // namespace
