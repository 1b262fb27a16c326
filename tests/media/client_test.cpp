// The media client library against the real program: linking, events,
// the service's death and relinking, and a client that ends.
#include <gtest/gtest.h>

#include <binder/IServiceManager.h>
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "MediaClient.h"
#include "media_service_fixture.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/wait.h"

namespace {

using media::ipc::MediaClient;

class DeathListener : public media::ipc::MediaEvtListener {
public:
    void onLinkDied(MediaClient* client) override { died.add(client); }
    vyrtest::Recorder<MediaClient*> died;
};

std::atomic<int> g_sleeps{0};

void countSleeps() {
    vyrhost::setSleepHook([](uint64_t us) {
        EXPECT_EQ(us, 500000u);
        ++g_sleeps;
    });
}

vyrtest::Recorder<int> g_oldEvents;
void recordOld(int id, Json::Value&) {
    g_oldEvents.add(id);
}

TEST(MediaClientLink, AbsentServiceIsLookedUpSevenTimesThenFoundOnceItRuns) {
    countSleeps();
    auto* client = MediaClient::getInstance();
    EXPECT_FALSE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    std::string out;
    {
        vyrtest::CaptureOutput capture;
        EXPECT_EQ(client->init(nullptr), 0);
        out = capture.out();
    }
    // One lookup, then six retries, each followed by a sleep.
    EXPECT_EQ(g_sleeps.load(), 6);
    EXPECT_EQ(mediatest::countOf(out, "can't get Quorin service"), 6u) << out;
    EXPECT_EQ(mediatest::countOf(out, "get Quorin service null"), 1u) << out;
    EXPECT_FALSE(client->isLinked());
    EXPECT_EQ(client->Media_getDuration(), -1);

    vyrtest::ChildProcess player;
    ASSERT_TRUE(mediatest::startPlayer(player, ""));
    EXPECT_EQ(client->init(nullptr), 1);
    EXPECT_TRUE(client->isLinked());
    EXPECT_EQ(client->init(nullptr), 0);  // linked already
    EXPECT_EQ(g_sleeps.load(), 6);
    vyrhost::setSleepHook(nullptr);
}

TEST(MediaClientLink, ListenersAreOnePerTypeAndEventsReachTheFirst) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player;
    ASSERT_TRUE(mediatest::startPlayer(player, ""));
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    EXPECT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    EXPECT_FALSE(client->addEventListener(media::CALLBACK_EVT_MEDIA, recordOld));

    // A second connect from this process is refused; events still come once.
    auto service = media::ipc::IQuorin::asInterface(
        android::defaultServiceManager()->getService(android::String16("media.quorin")));
    android::sp<media::ipc::CallbackService> second = new media::ipc::CallbackService();
    second->addEventListener(media::CALLBACK_EVT_MEDIA, recordOld);
    EXPECT_FALSE(service->connect(second));

    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << player.output();
    EXPECT_EQ(mediatest::countClientEvents("MPStartEvt"), 1u);
    EXPECT_EQ(mediatest::countClientEvents("MPPlayingStart"), 1u);
    EXPECT_GE(mediatest::countClientEvents("MPCurPlaytimeEvt"), 1u);
    EXPECT_EQ(g_oldEvents.size(), 0u);
    EXPECT_TRUE(client->removeEventListener(media::CALLBACK_EVT_MEDIA));
    EXPECT_FALSE(client->removeEventListener(media::CALLBACK_EVT_MEDIA));
    EXPECT_TRUE(client->uninit());
    EXPECT_FALSE(client->isLinked());
    EXPECT_FALSE(client->uninit());
}

TEST(MediaClientLink, ServiceDeathThenRelinkWithNewListeners) {
    mediatest::MediaFiles files;
    auto listener = std::make_shared<DeathListener>();
    auto* client = MediaClient::getInstance();
    vyrtest::ChildProcess first;
    ASSERT_TRUE(mediatest::startPlayer(first, ""));
    ASSERT_EQ(client->init(listener), 1);
    EXPECT_FALSE(client->relink());  // linked: no lookup
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, recordOld));

    first.kill(SIGKILL);
    first.wait();
    ASSERT_TRUE(listener->died.waitCount(1));
    EXPECT_EQ(listener->died.values()[0], client);
    EXPECT_FALSE(client->isLinked());
    EXPECT_EQ(client->Media_getDuration(), -1);
    HX_MM_IMediaInfo info{};
    EXPECT_EQ(client->Media_getCurrentMediaInfo(&info, HX_MediaType_movie), 0);
    EXPECT_FALSE(client->Media_playerIsShowing());

    vyrtest::ChildProcess second;
    ASSERT_TRUE(mediatest::startPlayer(second, ""));
    EXPECT_TRUE(client->relink());
    EXPECT_TRUE(client->isLinked());
    EXPECT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << second.output();
    EXPECT_EQ(g_oldEvents.size(), 0u);
    EXPECT_EQ(listener->died.size(), 1u);
    EXPECT_FALSE(client->relink());
}

TEST(MediaClientLink, AClientThatDiesGetsNoLaterEvents) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player, probe;
    ASSERT_TRUE(mediatest::startPlayer(player, ""));
    ASSERT_TRUE(probe.start({vyrtest::builtProgram("media_client_probe")}));
    ASSERT_TRUE(probe.waitForOutput("linked")) << probe.output();
    probe.kill(SIGKILL);
    probe.wait();
    ASSERT_TRUE(player.waitForOutput("[binderDied:")) << player.output();

    size_t from = player.output().size();
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt"));
    // One delivery per event: the dead client's entry is gone.
    std::string since = player.output().substr(from);
    EXPECT_EQ(mediatest::countOf(since, "]eventCallback\n"), mediatest::clientEvents().size()) << since;
}

TEST(MediaClientLink, AClientThatNeverAnswersHoldsUpNobody) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager, player, stuck;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, "", {"VYR_MEDIA_CLIENT_TIMEOUT_MS=1000"}));
    ASSERT_TRUE(stuck.start({vyrtest::builtProgram("media_client_probe")}, {"VYR_PROBE_STALL=1"}));
    ASSERT_TRUE(stuck.waitForOutput("linked")) << stuck.output();
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));

    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    ASSERT_TRUE(stuck.waitForOutput("event ")) << stuck.output();
    ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << player.output();
    // Played again until an event finds the silent client past its bound:
    // it is dropped, and this client is served all along.
    const std::string dropped = "does not take its events: dropped";
    size_t plays = 1;
    while (player.output().find(dropped) == std::string::npos && plays < 40) {
        EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
        ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt", ++plays)) << player.output();
    }
    EXPECT_EQ(mediatest::countOf(player.output(), dropped), 1u) << player.output();

    // The manager's stop ends the player while that client still hangs in its listener.
    ASSERT_TRUE(mediatest::sendCommand("stop"));
    EXPECT_EQ(player.wait(15000), 0) << player.output();
    EXPECT_TRUE(stuck.running());
}

// Completed plays the player has reported, seen in its own output.
size_t completedPlays(vyrtest::ChildProcess& player) {
    return mediatest::countOf(player.output(), ":MPCompletedEvt=");
}

// Plays `files`' ogg to its end, as seen in the player's output.
bool playOnce(vyrtest::ChildProcess& player, mediatest::MediaFiles& files) {
    size_t before = completedPlays(player);
    return MediaClient::getInstance()->Media_startPlaying(files.ogg().c_str(), false, 0, 0) == 0 &&
           player.waitForOutputWhere([&](const std::string&) { return completedPlays(player) > before; },
                                     30000);
}

vyrtest::Gate g_slowEntered, g_slowRelease;
std::atomic<int> g_slowCalls{0};
void slowOnce(int id, Json::Value& value) {
    mediatest::recordClientEvent(id, value);
    if (g_slowCalls++ == 0) {
        g_slowEntered.open();
        g_slowRelease.wait(60000);
    }
}

TEST(MediaClientLink, AListenerSlowOncePastTheBoundSeesItsLinkEndThenRelinksAndGetsEventsAgain) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player;
    ASSERT_TRUE(mediatest::startPlayer(player, "", {"VYR_MEDIA_CLIENT_TIMEOUT_MS=300"}));
    auto listener = std::make_shared<DeathListener>();
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(listener), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, slowOnce));
    ASSERT_TRUE(playOnce(player, files)) << player.output();
    ASSERT_TRUE(g_slowEntered.wait());
    // Events keep coming while the listener sits in its first one; one of
    // them finds it past the bound and the service drops it, saying so.
    for (int plays = 0; listener->died.size() == 0 && plays < 10; ++plays) {
        ASSERT_TRUE(playOnce(player, files)) << player.output();
    }
    ASSERT_TRUE(listener->died.waitCount(1)) << player.output();
    EXPECT_FALSE(client->isLinked());
    EXPECT_EQ(client->Media_getDuration(), -1);

    // Linked again while the old delivery still waits for the listener.
    ASSERT_TRUE(client->relink());
    EXPECT_TRUE(client->isLinked());
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    mediatest::clearClientEvents();
    g_slowRelease.open();
    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    EXPECT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << player.output();
    EXPECT_EQ(listener->died.size(), 1u);
    EXPECT_TRUE(client->isLinked());
}

// The player's threads by name, but GStreamer's streaming threads (named
// after their pads, "typefind:sink"), which come and go with each track.
std::map<std::string, long> threadsOf(vyrtest::ChildProcess& p) {
    std::map<std::string, long> names;
    const std::string dir = "/proc/" + std::to_string(p.pid()) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (tasks == nullptr) {
        return names;
    }
    while (dirent* e = readdir(tasks)) {
        std::ifstream comm(dir + "/" + e->d_name + "/comm");
        std::string name;
        if (e->d_name[0] != '.' && std::getline(comm, name) && name.find(':') == std::string::npos) {
            ++names[name];
            ++names[""];
        }
    }
    closedir(tasks);
    return names;
}

TEST(MediaClientLink, AStuckClientThatRelinksAgainAndAgainHoldsOneDeliveryThread) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player, stuck;
    ASSERT_TRUE(mediatest::startPlayer(player, "", {"VYR_MEDIA_CLIENT_TIMEOUT_MS=100"}));
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    // A second client process, well-behaved: once the service has served
    // more than one process its binder threads are all there.
    vyrtest::ChildProcess other;
    ASSERT_TRUE(other.start({vyrtest::builtProgram("media_client_probe")}));
    ASSERT_TRUE(other.waitForOutput("linked")) << other.output();
    ASSERT_TRUE(playOnce(player, files));
    auto start = threadsOf(player);

    ASSERT_TRUE(stuck.start({vyrtest::builtProgram("media_client_probe")}, {"VYR_PROBE_STALL=1"}));
    ASSERT_TRUE(stuck.waitForOutput("linked")) << stuck.output();
    // Each play finds the stuck client past its bound again: it is told, and
    // links again at once while its first event still hangs.
    long mostDeliveries = 0, most = 0;
    int plays = 0;
    for (; mediatest::countOf(stuck.output(), "\nrelinked") < 8 && plays < 40;) {
        ASSERT_TRUE(playOnce(player, files)) << player.output();
        ++plays;
        auto now = threadsOf(player);
        mostDeliveries = std::max(mostDeliveries, now["mediaevents"]);
        most = std::max(most, now[""]);
    }
    EXPECT_GE(mediatest::countOf(stuck.output(), "\nrelinked"), 8u) << stuck.output();
    EXPECT_EQ(mediatest::countOf(stuck.output(), "relink refused"), 0u) << stuck.output();
    // One delivery thread per client process, however often it relinks. The
    // binder runtime may start a spare worker of its own meanwhile.
    EXPECT_LE(mostDeliveries, start["mediaevents"] + 1);
    EXPECT_LE(most, start[""] + 1 + 2);
    // The others were served throughout.
    EXPECT_TRUE(mediatest::waitClientEvent("MPCompletedEvt", plays + 1));
    EXPECT_TRUE(other.waitForOutputWhere([&](const std::string& out) {
        return mediatest::countOf(out, "MPCompletedEvt") >= static_cast<size_t>(plays + 1);
    })) << other.output();

    // Once the stuck client ends, so does its delivery thread.
    const pid_t pid = stuck.pid();
    stuck.kill(SIGKILL);
    stuck.wait();
    EXPECT_TRUE(player.waitForOutput("delivery thread of client " + std::to_string(pid) + " ends"));
}

TEST(MediaClientLink, StuckClientsPastTheCapAreRefusedUntilOneEnds) {
    // A cap of 4 delivery threads (32 without the setting): this process and
    // three stuck ones take them; eight more stuck ones are turned away.
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player;
    ASSERT_TRUE(
        mediatest::startPlayer(player, "", {"VYR_MEDIA_CLIENT_TIMEOUT_MS=100", "VYR_MEDIA_MAX_CLIENTS=4"}));
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    std::vector<std::unique_ptr<vyrtest::ChildProcess>> stuck;
    // Started and waited for until it says whether it is linked; true when that is `expected`.
    auto startStuck = [&](const std::string& expected) {
        stuck.push_back(std::make_unique<vyrtest::ChildProcess>());
        vyrtest::ChildProcess& p = *stuck.back();
        auto said = [](const std::string& out, const std::string& word) {
            return out.find("\n" + word + "\n") != std::string::npos;
        };
        return p.start({vyrtest::builtProgram("media_client_probe")}, {"VYR_PROBE_STALL=1"}) &&
               p.waitForOutputWhere(
                   [&](const std::string& out) { return said(out, "linked") || said(out, "refused"); }) &&
               said(p.output(), expected);
    };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(startStuck("linked")) << stuck.back()->output();
    }
    ASSERT_TRUE(playOnce(player, files));
    ASSERT_TRUE(playOnce(player, files));  // past the bound: the stuck ones are dropped, and relink
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(startStuck("refused")) << stuck.back()->output();
    }
    EXPECT_LE(threadsOf(player)["mediaevents"], 4);
    ASSERT_TRUE(playOnce(player, files));
    EXPECT_TRUE(mediatest::waitClientEvent("MPCompletedEvt", 3));  // this client is served all along

    // One stuck client ends: its thread returns, and a newcomer takes its place.
    const pid_t pid = stuck[0]->pid();
    stuck[0]->kill(SIGKILL);
    stuck[0]->wait();
    ASSERT_TRUE(player.waitForOutput("delivery thread of client " + std::to_string(pid) + " ends"));
    EXPECT_TRUE(startStuck("linked")) << stuck.back()->output();
    EXPECT_TRUE(startStuck("refused")) << stuck.back()->output();
    EXPECT_LE(threadsOf(player)["mediaevents"], 4);
}

TEST(MediaClientLink, AServiceThatEndsBetweenLookupAndLinkLeavesTheClientUnlinked) {
    // The lookup's retry sleeps are where the service comes and goes: it
    // starts during the first, and is killed during the one that follows the
    // lookup that found it.
    vyrtest::ChildProcess player;
    int sleeps = 0;
    bool seen = true;
    vyrhost::setSleepHook([&](uint64_t) {
        if (++sleeps == 1) {
            seen = mediatest::startPlayer(player, "");
        } else if (sleeps == 2) {
            player.kill(SIGKILL);
            player.wait();
        }
    });
    auto* client = MediaClient::getInstance();
    EXPECT_EQ(client->init(nullptr), 0);
    vyrhost::setSleepHook(nullptr);
    ASSERT_TRUE(seen);
    ASSERT_EQ(sleeps, 2);
    EXPECT_FALSE(client->isLinked());
    EXPECT_EQ(client->Media_getDuration(), -1);
    // Nothing is left half linked: once a service runs, init links.
    vyrtest::ChildProcess second;
    ASSERT_TRUE(mediatest::startPlayer(second, ""));
    EXPECT_EQ(client->init(nullptr), 1);
    EXPECT_TRUE(client->isLinked());
}

std::atomic<int> g_imageStarts{0};
vyrtest::Gate g_calledBack;
void startImageFromListener(int id, Json::Value& value) {
    mediatest::recordClientEvent(id, value);
    if (id == 11001 && g_imageStarts++ == 0) {
        MediaClient::getInstance()->Media_startPlaying("/no/such.jpg", true, 0, 0);
        g_calledBack.open();
    }
}

TEST(MediaClientLink, AListenerMayCallTheServiceFromItsEvent) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess player;
    ASSERT_TRUE(mediatest::startPlayer(player, ""));
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, startImageFromListener));
    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    EXPECT_TRUE(g_calledBack.wait(30000)) << player.output();
    EXPECT_TRUE(player.waitForOutput("[vyrplayer] ImagePlayer::setDataSource /no/such.jpg"))
        << player.output();
}

TEST(MediaClientEvents, EmptyTextArrivesAsNullAndBadTextIsDropped) {
    android::sp<media::ipc::CallbackService> cb = new media::ipc::CallbackService();
    ASSERT_TRUE(cb->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    std::string empty, bad = "{not json", good = "{\"type\":\"MPStopEvts\"}";
    cb->eventCallback(media::CALLBACK_EVT_MEDIA, 11000, empty);
    cb->eventCallback(media::CALLBACK_EVT_MEDIA, 11001, bad);
    cb->eventCallback(static_cast<media::CallbackEvtType>(5), 11002, good);
    cb->eventCallback(media::CALLBACK_EVT_MEDIA, 11013, good);
    auto events = mediatest::clientEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 11000);
    EXPECT_TRUE(events[0].null);
    EXPECT_EQ(events[1].id, 11013);
    EXPECT_EQ(events[1].type, "MPStopEvts");
}

TEST(MediaProgram, OggEventsReachTheLauncherAndAClient) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, mediatest::base64(files.ogg())));
    ASSERT_TRUE(manager.waitForOutput(mediatest::recordLine("pemoralite", "MPCompletedEvt")))
        << player.output();

    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));
    EXPECT_EQ(client->Media_startPlaying(files.ogg().c_str(), false, 0, 0), 0);
    ASSERT_TRUE(mediatest::waitClientEvent("MPCompletedEvt")) << player.output();
    for (const char* type : {"MPStartEvt", "MPPlayingStart", "MPCurPlaytimeEvt"}) {
        EXPECT_GE(mediatest::countClientEvents(type), 1u) << type;
    }
    auto events = mediatest::clientEvents();
    EXPECT_EQ(events.front().type, "MPStartEvt");
    EXPECT_EQ(events.back().type, "MPCompletedEvt");
    const std::string out = manager.output();
    for (const char* type : {"MPStartEvt", "MPCompletedEvt"}) {
        EXPECT_EQ(mediatest::countOf(out, mediatest::recordLine("pemoralite", type)), 2u) << type;
    }

    EXPECT_EQ(client->Media_release(false), 0);
    EXPECT_EQ(player.wait(20000), 0) << player.output();
    EXPECT_TRUE(manager.waitForOutput(mediatest::recordLine("am", "stopped", "vyrMPlayer")));
}

// Started without a source (an argument that is none ends the program at once).
TEST(MediaProgram, WithoutAnArgumentPlaysNothingAndTheServiceAnswers) {
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, ""));
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    HX_MM_IMediaInfo info{};
    EXPECT_EQ(client->Media_getCurrentMediaInfo(&info, HX_MediaType_movie), 1);
    EXPECT_EQ(client->Media_getMediaState(), 0);  // the image player's idle state: nothing plays
    EXPECT_FALSE(client->Media_playerIsShowing());
    EXPECT_EQ(mediatest::countOf(manager.output(), "pemoralite"), 0u);
}

}  // namespace
