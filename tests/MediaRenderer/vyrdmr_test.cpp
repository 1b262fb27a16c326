// The VyrDMR program end to end, inside a private network namespace (root):
// its identity from the MAC addresses, its arguments, the actions of a real
// control point with the "DLNA" events they raise, and how it stops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <functional>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include <json/json.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "dlna_events.h"
#include "vyrtest/http_server.h"
#include "vyrtest/net_namespace.h"
#include "vyrtest/process.h"
#include "vyrtest/ssdp_probe.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/upnp_control_point.h"
#include "vyrtest/upnp_raw.h"
#include "vyrtest/wait.h"

namespace {

const char kProgrammedMac[] = "02:fc:00:00:00:01";
const char kProgrammedUuid[] = "cb66d956f96e6ef14cd7bac32f34f790";
const char kRendererType[] = "urn:schemas-upnp-org:device:MediaRenderer:1";

// curTime of an event 3 in ms, -1 when absent.
int curTime(const DlnaEvent& e) {
    Json::Value t;
    std::string text = e.data["time"].asString();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &t, &errors) || !t.isMember("curTime")) {
        return -1;
    }
    return std::atoi(t["curTime"].asString().c_str());
}

class VyrDmr : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vyrtest::NetNamespace::supported(&why) || !vyrtest::controlPointSupported(&why)) {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(m_ns.start());
        // Before any thread starts, so the HTTP server and every child live inside.
        ASSERT_TRUE(m_ns.enter());
    }

    void TearDown() override {
        dmr().stop();
        m_events.stop();
    }

    void links(const char* eth0, const char* wlan0) {
        ASSERT_TRUE(m_ns.addVeth({"eth0", eth0, ""}, {"wlan0", wlan0, ""}));
    }

    void startPlatform(const std::string& state) {
        m_root.write("/data/quorin/platform.json", state);
        ASSERT_TRUE(m_platform.start({vyrtest::builtProgram("quorinplatformd")}));
        ASSERT_TRUE(m_platform.waitForOutput("ready")) << m_platform.output();
    }

    void startManager() {
        ASSERT_TRUE(m_manager.start({vyrtest::builtProgram("appmgrd")}));
        ASSERT_TRUE(m_manager.waitForOutput("ready")) << m_manager.output();
    }

    void startEvents() {
        ASSERT_TRUE(m_events.start({vyrtest::builtProgram("ipccall"), "--events", "DLNA", "0"}));
        ASSERT_TRUE(m_events.waitForOutput("watching DLNA type 0\n")) << m_events.output();
    }

    // Starts VyrDMR and waits until it printed its UUID (or ended).
    void startDmr(const std::vector<std::string>& args = {}, const std::string& iface = "lo") {
        std::vector<std::string> argv = {vyrtest::builtProgram("VyrDMR")};
        argv.insert(argv.end(), args.begin(), args.end());
        m_dmr.reset(new vyrtest::ChildProcess);
        std::vector<std::string> env = {"VYR_UPNP_IFACE=" + iface, "GST_DEBUG=play:4"};
        if (m_measuresMemory) {
            // A sanitizer's quarantine holds freed memory: RSS would count every free.
            const char* asan = std::getenv("ASAN_OPTIONS");
            env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                          ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
        }
        ASSERT_TRUE(dmr().start(argv, env));
    }

    // VyrDMR running and found; its HTTP port.
    int startFound() {
        links(kProgrammedMac, "02:11:22:33:44:55");
        startPlatform("{\"volume\": 30}");
        startDmr();
        EXPECT_EQ(kProgrammedUuid, uuidLine());
        std::string line = discover(kProgrammedUuid);
        return vyrtest::portOfLocation(line.substr(line.rfind(' ') + 1));
    }

    // Polls `done` until it holds; the time-out is the failure path only.
    static bool eventually(const std::function<bool()>& done, int timeoutMs = 60000) {
        long long end = vyrtest::nowMs() + timeoutMs;
        while (!done()) {
            if (vyrtest::nowMs() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    long descriptors() { return vyrtest::openFdCount(dmr().pid()); }
    long rssKb() { return vyrtest::procStatus(dmr().pid(), "VmRSS"); }

    // VyrDMR running and registered with the manager.
    void startRegistered() {
        links(kProgrammedMac, "02:11:22:33:44:55");
        startPlatform("{}");
        startManager();
        startDmr();
        ASSERT_EQ(kProgrammedUuid, uuidLine());
        ASSERT_TRUE(m_manager.waitForOutput("gam: VyrDMR -> am: started (VyrDMR)")) << m_manager.output();
    }

    std::string uuidLine() {
        EXPECT_TRUE(dmr().waitForOutput("uuid:")) << dmr().output();
        EXPECT_TRUE(dmr().waitForOutput("device name:")) << dmr().output();
        const std::string& out = dmr().output();
        size_t at = out.find("uuid:");
        return at == std::string::npos ? "" : out.substr(at + 5, 32);
    }

    // The discover line of the device with `uuid`.
    std::string discover(const std::string& uuid) {
        vyrtest::ChildProcess cp;
        EXPECT_TRUE(cp.start(vyrtest::controlPointCommand(uuid, {"--timeout", "60", "discover"})));
        EXPECT_EQ(0, cp.wait(60000)) << cp.output() << dmr().output();
        std::istringstream lines(cp.output());
        std::string line;
        while (std::getline(lines, line)) {
            if (line.compare(0, 7, "device ") == 0) {
                return line;
            }
        }
        return "";
    }

    // One control point run for several calls, each "SERVICE ACTION NAME=VALUE ...".
    // `expectOk` false: faults are answers the caller checks.
    std::vector<vyrtest::UpnpReply> call(const std::vector<std::string>& calls, bool expectOk = true) {
        std::vector<std::string> args = vyrtest::callArgs(calls);
        // A sanitizer build under load answers slower than the default 20 s allows.
        args.insert(args.begin(), {"--timeout", "60"});
        vyrtest::ChildProcess cp;
        EXPECT_TRUE(cp.start(vyrtest::controlPointCommand(kProgrammedUuid, args)));
        EXPECT_EQ(expectOk ? 0 : 2, cp.wait(60000)) << cp.output();
        auto replies = vyrtest::parseCallReplies(cp.output());
        EXPECT_EQ(calls.size(), replies.size()) << cp.output();
        for (const auto& r : replies) {
            EXPECT_TRUE(r.ok || !expectOk) << r.action << " " << r.faultCode << " " << r.faultText;
        }
        return replies;
    }

    // Transport state and status, "STATE/STATUS".
    std::string transport() {
        auto replies = call({"AVTransport GetTransportInfo InstanceID=0"});
        return replies.empty() ? ""
                               : replies[0].outs["CurrentTransportState"] + "/" +
                                     replies[0].outs["CurrentTransportStatus"];
    }

    std::string transportState() {
        auto replies = call({"AVTransport GetTransportInfo InstanceID=0"});
        return replies.empty() ? "" : replies[0].outs["CurrentTransportState"];
    }

    // Waits until the listener saw `n` events `id` counted from event index `from`.
    bool waitEvents(int id, int n, size_t from = 0, int timeoutMs = 30000) {
        return m_events.waitForOutputWhere(
            [&](const std::string& out) {
                auto events = parseDlnaEvents(out);
                int seen = 0;
                for (size_t i = from; i < events.size(); ++i) {
                    seen += events[i].id == id ? 1 : 0;
                }
                return seen >= n;
            },
            timeoutMs);
    }
    std::vector<DlnaEvent> events() { return parseDlnaEvents(m_events.output()); }

    // Waits for a position report above 0 from event index `from` on.
    bool waitPositionMoved(size_t from) {
        return m_events.waitForOutputWhere([&](const std::string& out) {
            auto ev = parseDlnaEvents(out);
            for (size_t i = from; i < ev.size(); ++i) {
                if (ev[i].id == 3 && curTime(ev[i]) > 0) {
                    return true;
                }
            }
            return false;
        });
    }

    // An MP3 of about `seconds` served over loopback HTTP.
    std::string serveMp3(const std::string& name, int seconds) {
        std::string file = m_media.dir() + "/" + name;
        std::string out;
        EXPECT_EQ(0,
                  vyrtest::runToEnd({"gst-launch-1.0", "-q", "audiotestsrc",
                                     "num-buffers=" + std::to_string(seconds * 43), "!", "audioconvert", "!",
                                     "lamemp3enc", "!", "xingmux", "!", "filesink", "location=" + file},
                                    &out))
            << out;
        m_http.serveFile("/" + name, file, "audio/mpeg");
        return m_http.url("/" + name);
    }

    std::string setUri(const std::string& uri) {
        return "AVTransport SetAVTransportURI InstanceID=0 CurrentURI=" + uri + " CurrentURIMetaData=";
    }

    Json::Value gamRecords() {
        std::string out;
        vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "gam", "{\"method\":\"records\"}"}, &out);
        Json::Value v;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        size_t at = out.find('[');
        if (at != std::string::npos) {
            reader->parse(out.data() + at, out.data() + out.size(), &v, &errors);
        }
        return v;
    }

    std::vector<std::string> vyrDmrCommands() {
        std::vector<std::string> commands;
        for (const Json::Value& r : gamRecords()) {
            if (r["sender"].asString() == "VyrDMR") {
                commands.push_back(r["command"].asString());
            }
        }
        return commands;
    }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_media;
    vyrtest::NetNamespace m_ns;
    vyrtest::ChildProcess m_platform;
    vyrtest::ChildProcess m_manager;
    vyrtest::ChildProcess m_events;
    // A fresh process for each start.
    std::unique_ptr<vyrtest::ChildProcess> m_dmr{new vyrtest::ChildProcess};
    vyrtest::ChildProcess& dmr() { return *m_dmr; }
    vyrtest::HttpServer m_http;
    bool m_measuresMemory = false;
};

TEST_F(VyrDmr, UuidIsTheMd5OfTheWiredMacOrOfTheWifiMacWhenTheWiredOneIsUnprogrammed) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startDmr();
    EXPECT_EQ(kProgrammedUuid, uuidLine()) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("local mac:02FC00000001")) << dmr().output();
}

TEST_F(VyrDmr, UnprogrammedWiredMacFallsBackToWifi) {
    links("00:1a:9a:e2:ff:7f", "02:11:22:33:44:55");
    startDmr();
    EXPECT_EQ("5d509e54f67fcbe18a1ace4966bda15b", uuidLine()) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("local mac:021122334455")) << dmr().output();
}

TEST_F(VyrDmr, FriendlyNameComesFromTheOptionElseTheDeviceName) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"deviceInfo\": {\"deviceName\": \"Living Room\"}}");
    struct Case {
        std::vector<std::string> args;
        std::string name;
        bool usage;
    };
    const Case cases[] = {
        {{"-f", "Kitchen"}, "Kitchen", false},
        {{"-f"}, "Living Room", false},
        {{"extra", "-f", "Den"}, "Den", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startDmr(c.args);
        std::string line = discover(kProgrammedUuid);
        EXPECT_EQ(0u, line.find(std::string("device uuid:") + kProgrammedUuid + " " + kRendererType + " " +
                                c.name + " "))
            << line << "\n"
            << dmr().output();
        const std::string& out = dmr().output();
        EXPECT_EQ(c.usage, out.find("ERROR: too many arguments\nusage: ") != std::string::npos) << out;
        if (c.usage) {
            EXPECT_NE(std::string::npos, out.find("-f : optional upnp server friendly name\n"));
            EXPECT_NE(std::string::npos, out.find("<path> : local path to serve\n"));
        }
        dmr().stop();
    }
}

TEST_F(VyrDmr, ControlPointDrivesPlaybackAndTheDlnaEventsFollow) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30, \"deviceInfo\": {\"deviceName\": \"TV\"}}");
    startManager();
    ASSERT_TRUE(m_http.start());
    std::string shortMp3 = serveMp3("short.mp3", 3);
    std::string longMp3 = serveMp3("long.mp3", 30);
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    startEvents();

    vyrtest::ChildProcess byType;
    ASSERT_TRUE(byType.start(vyrtest::controlPointCommandByType(kRendererType, {"discover"})));
    ASSERT_EQ(0, byType.wait(60000)) << byType.output();
    EXPECT_NE(std::string::npos, byType.output().find(std::string("device uuid:") + kProgrammedUuid + " " +
                                                      kRendererType + " TV "))
        << byType.output();

    // Play with nothing to play is refused; the TV's application still hears of it.
    auto play = call({"AVTransport Play InstanceID=0 Speed=1"}, false);
    ASSERT_EQ(1u, play.size());
    EXPECT_EQ(701, play[0].faultCode);
    ASSERT_TRUE(waitEvents(2, 1));
    EXPECT_EQ("NO_MEDIA_PRESENT", transportState());

    // A whole stream: 0, 2, then positions, then 4 at its end.
    size_t from = events().size();
    call({setUri(shortMp3), "AVTransport Play InstanceID=0 Speed=1"});
    ASSERT_TRUE(waitEvents(4, 1, from)) << dmr().output();
    {
        auto ev = events();
        std::vector<int> ids;
        bool playing = false;
        for (size_t i = from; i < ev.size(); ++i) {
            if (ids.empty() || ids.back() != ev[i].id) {
                ids.push_back(ev[i].id);
            }
            playing = playing || (ev[i].id == 3 && curTime(ev[i]) > 0);
        }
        EXPECT_EQ((std::vector<int>{0, 2, 3, 4}),
                  std::vector<int>(ids.begin(), ids.begin() + std::min<size_t>(4, ids.size())))
            << m_events.output();
        EXPECT_TRUE(playing) << "no position above 0: " << m_events.output();
    }
    // The end of the stream is seen by control points too.
    EXPECT_TRUE(eventually([&] { return transport() == "STOPPED/OK"; })) << transport();

    // A long stream; a second URI raises 0 before the first stream stops.
    call({setUri(longMp3), "AVTransport Play InstanceID=0 Speed=1"});
    from = events().size();
    ASSERT_TRUE(waitPositionMoved(from)) << dmr().output();
    size_t mark = dmr().output().size();
    call({setUri(longMp3)});
    {
        std::string after = dmr().output().substr(mark);
        size_t event0 = after.find("eventCallback:0");
        size_t stopped = after.find("===VyrGstPlayer stop===");
        ASSERT_NE(std::string::npos, event0) << after;
        ASSERT_NE(std::string::npos, stopped) << after;
        EXPECT_LT(event0, stopped) << after;
    }
    call({"AVTransport Play InstanceID=0 Speed=1"});

    // Seek keeps HH:MM:SS and raises 0 afterwards.
    from = events().size();
    mark = dmr().output().size();
    call({"AVTransport Seek InstanceID=0 Unit=REL_TIME Target=00:00:13.500"});
    EXPECT_NE(std::string::npos, dmr().output().find("seek to 0:0:13", mark)) << dmr().output().substr(mark);
    EXPECT_NE(std::string::npos, dmr().output().find("onSeek:::::00:00:13\n", mark));
    ASSERT_TRUE(waitEvents(0, 1, from));

    // SetVolume goes out as an event only; GetVolume answers the TV's volume.
    from = events().size();
    auto volume = call({"RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=40",
                        "RenderingControl GetVolume InstanceID=0 Channel=Master"});
    ASSERT_TRUE(waitEvents(6, 1, from));
    for (const DlnaEvent& e : events()) {
        if (e.id == 6) {
            EXPECT_EQ(40, e.data["volume"].asInt()) << m_events.output();
        }
    }
    ASSERT_EQ(2u, volume.size());
    EXPECT_EQ("30", volume[1].outs["CurrentVolume"]);

    // Stop raises 4 and leaves STOPPED.
    from = events().size();
    call({"AVTransport Stop InstanceID=0"});
    ASSERT_TRUE(waitEvents(4, 1, from));
    EXPECT_EQ("STOPPED", transportState());
}

// In the run the TV's application applies SetVolume to the TV: GetVolume and
// RenderingControl's Volume follow the platform, also for a change the
// control point did not make.
TEST_F(VyrDmr, SetVolumeAppliedByTheTvApplicationIsAnsweredAndEvented) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30}");
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    vyrtest::ChildProcess app;
    ASSERT_TRUE(app.start({vyrtest::builtProgram("tvappd")}));
    ASSERT_TRUE(app.waitForOutput("ready\n")) << app.output();
    vyrtest::ChildProcess sub;
    ASSERT_TRUE(sub.start(vyrtest::controlPointCommand(kProgrammedUuid, {"subscribe", "RenderingControl"})));
    ASSERT_TRUE(sub.waitForOutput("<Volume channel=\"Master\" val=\"30\"/>", 60000)) << sub.output();

    call({"RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=37"});
    ASSERT_TRUE(app.waitForOutput("tvappd: volume 37 applied\n")) << app.output();
    // Evented before anyone asks.
    ASSERT_TRUE(sub.waitForOutput("<Volume channel=\"Master\" val=\"37\"/>", 60000)) << sub.output();
    auto volume = call({"RenderingControl GetVolume InstanceID=0 Channel=Master"});
    ASSERT_EQ(1u, volume.size());
    EXPECT_EQ("37", volume[0].outs["CurrentVolume"]);

    // The TV's own remote: the platform changes and says so.
    ASSERT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "quorin.platform",
                                    "{\"method\":\"setState\",\"param\":{\"volume\":12}}"}));
    ASSERT_EQ(0,
              vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "quorin.platform",
                                 "{\"method\":\"raiseEvent\",\"param\":{\"type\":3,\"id\":0,\"data\":{}}}"}));
    EXPECT_TRUE(sub.waitForOutput("<Volume channel=\"Master\" val=\"12\"/>", 60000)) << sub.output();
    EXPECT_EQ(0, app.stop()) << app.output();
}

TEST_F(VyrDmr, DmrPauseHoldsThePipelineWhileTheTransportStaysPlaying) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30}");
    ASSERT_TRUE(m_http.start());
    std::string longMp3 = serveMp3("long.mp3", 30);
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    startEvents();
    call({setUri(longMp3), "AVTransport Play InstanceID=0 Speed=1"});
    auto positionAbove = [&](int ms) {
        return m_events.waitForOutputWhere([&](const std::string& out) {
            for (const DlnaEvent& e : parseDlnaEvents(out)) {
                if (e.id == 3 && curTime(e) > ms) {
                    return true;
                }
            }
            return false;
        });
    };
    ASSERT_TRUE(positionAbove(0)) << dmr().output();
    std::string out;
    ASSERT_EQ(
        0, vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "DLNA", "{\"method\":\"DMRPause\"}"}, &out))
        << out;
    ASSERT_TRUE(dmr().waitForOutput("DMRPause")) << dmr().output();
    // Once paused, three reports in a row show the same position.
    size_t from = events().size();
    ASSERT_TRUE(waitEvents(3, 3, from)) << m_events.output();
    std::vector<int> times;
    for (size_t i = from; i < events().size(); ++i) {
        if (events()[i].id == 3) {
            times.push_back(curTime(events()[i]));
        }
    }
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times[times.size() - 1], times[times.size() - 2]) << m_events.output();
    EXPECT_GT(times.back(), 0);
    EXPECT_EQ("PLAYING", transportState());
}

TEST_F(VyrDmr, UrisThatAreNotStreamsAndOutOfRangeValuesAreRefusedInTheAnswer) {
    int port = startFound();
    ASSERT_GT(port, 0);
    startEvents();
    m_root.write("/data/local.mp3", "not audio");
    auto uri = [](const std::string& u) {
        return "<InstanceID>0</InstanceID><CurrentURI>" + u +
               "</CurrentURI><CurrentURIMetaData></CurrentURIMetaData>";
    };
    auto volume = [](const std::string& v) {
        return "<InstanceID>0</InstanceID><Channel>Master</Channel><DesiredVolume>" + v + "</DesiredVolume>";
    };
    const struct {
        const char* service;
        const char* action;
        std::string args;
        int fault;
    } cases[] = {
        {"AVTransport", "SetAVTransportURI", uri("file://" + m_root.path("/data/local.mp3")), 716},
        {"AVTransport", "SetAVTransportURI", uri("::not a uri::"), 716},
        {"AVTransport", "SetAVTransportURI", uri(""), 716},
        {"AVTransport", "SetAVTransportURI", uri("http://"), 716},
        {"RenderingControl", "SetVolume", volume("1000"), 601},
        {"RenderingControl", "SetVolume", volume("-1"), 402},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string answer;
        EXPECT_EQ(500, vyrtest::httpExchange(port, vyrtest::soapRequest(port, c.service, c.action, c.args),
                                             &answer));
        EXPECT_NE(std::string::npos, answer.find("<errorCode>" + std::to_string(c.fault) + "</errorCode>"))
            << answer;
    }
    // Refused before anything moved: no event, no pipeline, no file opened.
    EXPECT_EQ(std::string::npos, dmr().output().find("Now playing")) << dmr().output();
    EXPECT_EQ("NO_MEDIA_PRESENT/OK", transport());
    call({"RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=100"});
    ASSERT_TRUE(waitEvents(6, 1));
    EXPECT_EQ(6, events().front().id) << m_events.output();
}

// Streams that end in an error leave the transport STOPPED with ERROR_OCCURRED,
// never PLAYING: a missing file, junk bytes, a server that never answers.
TEST_F(VyrDmr, FailedStreamsEndStoppedWithAnError) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30}");
    ASSERT_TRUE(m_http.start());
    m_http.serveBody("/junk.mp3", std::string(64 * 1024, '\x5a'), "audio/mpeg");
    m_http.holdAnswers("/silent.mp3");
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    startEvents();

    auto failed = [&] { return transport() == "STOPPED/ERROR_OCCURRED"; };
    const struct {
        const char* path;
        bool playAgain;  // the stream fails at once: a Play after its failure is tried too
    } streams[] = {{"/missing.mp3", true}, {"/junk.mp3", true}, {"/silent.mp3", false}};
    for (const auto& s : streams) {
        SCOPED_TRACE(s.path);
        size_t from = events().size();
        call({setUri(m_http.url(s.path)), "AVTransport Play InstanceID=0 Speed=1"});
        // The stream before may raise 5 until the new URI replaced it: count from this Play on.
        ASSERT_TRUE(waitEvents(2, 1, from)) << m_events.output();
        std::vector<DlnaEvent> ev = events();
        size_t played = from;
        while (ev[played].id != 2) {
            ++played;
        }
        // souphttpsrc gives up on a silent server after its own time-out.
        ASSERT_TRUE(waitEvents(5, 1, played + 1, 120000)) << dmr().output();
        EXPECT_TRUE(eventually(failed)) << transport() << "\n" << dmr().output();
        if (s.playAgain) {
            // Tried again, and it fails again: nothing is left PLAYING.
            call({"AVTransport Play InstanceID=0 Speed=1"});
            EXPECT_TRUE(eventually(failed)) << transport() << "\n" << dmr().output();
        }
    }
    m_http.releaseHeld();

    // A Stop while the error path pauses and retries the failed stream: it
    // answers, the player is gone and the program lives on.
    size_t from = events().size();
    size_t mark = dmr().output().size();
    call({"AVTransport Stop InstanceID=0"});
    ASSERT_TRUE(waitEvents(4, 1, from)) << dmr().output();
    EXPECT_TRUE(dmr().waitForOutputWhere([&](const std::string& out) {
        return out.find("stop done!", mark) != std::string::npos;
    })) << dmr().output();
    EXPECT_EQ("STOPPED/OK", transport());
    EXPECT_TRUE(dmr().running()) << dmr().output();
}

// A 5 s file: the URI, the duration and a moving position are reported while
// it plays, and STOPPED once it has ended.
TEST_F(VyrDmr, PositionDurationAndUriFollowThePlayback) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30}");
    ASSERT_TRUE(m_http.start());
    std::string uri = serveMp3("five.mp3", 5);
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    vyrtest::ChildProcess sub;
    ASSERT_TRUE(sub.start(vyrtest::controlPointCommand(kProgrammedUuid, {"subscribe", "AVTransport"})));
    ASSERT_TRUE(sub.waitForOutput("event AVTransport LastChange ")) << sub.output();

    auto media = call({setUri(uri), "AVTransport GetMediaInfo InstanceID=0"});
    ASSERT_EQ(2u, media.size());
    EXPECT_EQ(uri, media[1].outs["CurrentURI"]);
    call({"AVTransport Play InstanceID=0 Speed=1"});
    std::map<std::string, std::string> position;
    ASSERT_TRUE(eventually([&] {
        auto r = call({"AVTransport GetPositionInfo InstanceID=0"});
        position = r.empty() ? std::map<std::string, std::string>() : r[0].outs;
        return position["RelTime"] >= "00:00:01" && position["RelTime"] < "00:00:05";
    })) << position["RelTime"];
    EXPECT_EQ("00:00:05", position["TrackDuration"]);
    EXPECT_EQ(uri, position["TrackURI"]);
    EXPECT_EQ(position["RelTime"], position["AbsTime"]);
    EXPECT_TRUE(eventually([&] { return transport() == "STOPPED/OK"; })) << transport();

    // LastChange carries the URI and the duration besides the state (positions are polled).
    std::string changes;
    for (const std::string& e : vyrtest::parseEvents(sub.output(), "AVTransport", "LastChange")) {
        changes += e;
    }
    EXPECT_NE(std::string::npos, changes.find("<AVTransportURI val=\"" + uri + "\"/>")) << changes;
    EXPECT_NE(std::string::npos, changes.find("<CurrentTrackDuration val=\"00:00:05\"/>")) << changes;
    EXPECT_NE(std::string::npos, changes.find("<TransportState val=\"PLAYING\"/>")) << changes;
    EXPECT_EQ(std::string::npos, changes.find("RelativeTimePosition")) << changes;
}

TEST_F(VyrDmr, KeepAliveConnectionsClosedByTheClientAreClosedToo) {
    int port = startFound();
    ASSERT_GT(port, 0);
    const std::string request =
        vyrtest::soapRequest(port, "AVTransport", "GetTransportInfo", "<InstanceID>0</InstanceID>");
    ASSERT_EQ(200, vyrtest::httpExchange(port, request));
    long before = descriptors();
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(200, vyrtest::httpExchange(port, request)) << i;
    }
    EXPECT_TRUE(eventually([&] { return descriptors() <= before + 3; })) << before << " -> " << descriptors();
}

TEST_F(VyrDmr, ActionsReturnTheirMemory) {
    m_measuresMemory = true;
    int port = startFound();
    ASSERT_GT(port, 0);
    const std::string request =
        vyrtest::soapRequest(port, "AVTransport", "GetTransportInfo", "<InstanceID>0</InstanceID>");
    // Warm up what the stack allocates once.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(200, vyrtest::httpExchange(port, request));
    }
    long before = rssKb();
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(200, vyrtest::httpExchange(port, request)) << i;
    }
    // libsoup 3.2 itself keeps about 330 bytes per closed connection (a plain
    // SoupServer does the same); what each action took before was 5 kB and more.
#if defined(__SANITIZE_ADDRESS__)
    const long kSlackKb = 10 * 1024;  // redzones more than double each small block
#else
    const long kSlackKb = 5 * 1024;
#endif
    EXPECT_LE(rssKb(), before + kSlackKb) << "kB before " << before;
}

TEST_F(VyrDmr, OversizedBodiesAreRefused) {
    m_measuresMemory = true;
    int port = startFound();
    ASSERT_GT(port, 0);
    const long kBody = 50L * 1024 * 1024;
    std::string head =
        "POST /AVTransport/control HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nContent-Type: text/xml\r\nSOAPACTION: \"urn:schemas-upnp-org:service:AVTransport:1#"
        "GetTransportInfo\"\r\nContent-Length: " +
        std::to_string(kBody) + "\r\n\r\n";
    long before = rssKb();
    // Refused on its headers, before a byte of the body is read.
    EXPECT_EQ(413, vyrtest::httpExchange(port, head));
    // Sent whole three times: refused (or cut) all the same, and nothing of it kept.
    for (int i = 0; i < 3; ++i) {
        int status = vyrtest::httpExchange(port, head + std::string(kBody, ' '));
        EXPECT_TRUE(status == 413 || status == -1) << status;
    }
    EXPECT_LE(rssKb(), before + 8 * 1024) << "kB before " << before;
    // Chunked bodies have no size to check: refused too.
    std::string chunked =
        "POST /AVTransport/control HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n";
    EXPECT_EQ(411, vyrtest::httpExchange(port, chunked));
    EXPECT_EQ(200, vyrtest::httpExchange(port, vyrtest::soapRequest(port, "AVTransport", "GetTransportInfo",
                                                                    "<InstanceID>0</InstanceID>")));
}

TEST_F(VyrDmr, SubscriptionsAreBoundedAndTheDeviceStillAnswers) {
    int port = startFound();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(m_http.start());
    // Events are taken: the stack keeps every subscriber.
    m_http.answerStatus("/notify", 200);
    long before = descriptors();
    std::map<std::string, std::map<int, int>> statuses;
    for (int i = 0; i < 500; ++i) {
        const char* service = i % 2 == 0 ? "AVTransport" : "RenderingControl";
        std::string subscribe = std::string("SUBSCRIBE /") + service +
                                "/event HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nCALLBACK: <" + m_http.url("/notify") +
                                ">\r\nNT: upnp:event\r\nTIMEOUT: Second-300\r\nContent-Length: 0\r\n\r\n";
        ++statuses[service][vyrtest::httpExchange(port, subscribe)];
    }
    // One peer: its share of each service's slots.
    for (const char* service : {"AVTransport", "RenderingControl"}) {
        SCOPED_TRACE(service);
        EXPECT_EQ(4, statuses[service][200]);
        EXPECT_EQ(250 - 4, statuses[service][503]);
    }
    EXPECT_EQ(200, vyrtest::httpExchange(port, vyrtest::soapRequest(port, "AVTransport", "GetTransportInfo",
                                                                    "<InstanceID>0</InstanceID>")));
    EXPECT_EQ("NO_MEDIA_PRESENT", transportState());
    EXPECT_TRUE(eventually([&] { return descriptors() <= before + 40; }))
        << before << " -> " << descriptors();
}

// A control point skipping through a queue: every track replaced before it
// prerolled, then the same with Play between; nothing of a track outlives it.
TEST_F(VyrDmr, TrackChangesBackToBackLeaveNothingBehind) {
    int port = startFound();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(m_http.start());
    std::string uri = serveMp3("track.mp3", 5);
    auto soap = [&](const char* action, const std::string& args) {
        return vyrtest::httpExchange(
            port, vyrtest::soapRequest(port, "AVTransport", action, "<InstanceID>0</InstanceID>" + args));
    };
    const std::string setArgs =
        "<CurrentURI>" + uri + "</CurrentURI><CurrentURIMetaData></CurrentURIMetaData>";
    const std::string playArgs = "<Speed>1</Speed>";
    // What the first track opens once (plugins, the timer) is not a track's.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(200, soap("SetAVTransportURI", setArgs));
        ASSERT_EQ(200, soap("Play", playArgs));
    }
    ASSERT_EQ(200, soap("Stop", ""));
    long before = descriptors();
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(200, soap("SetAVTransportURI", setArgs)) << i << "\n" << dmr().output();
        if (i >= 150) {
            ASSERT_EQ(200, soap("Play", playArgs)) << i;
        }
        // Its log pipe is read here only.
        dmr().output();
    }
    ASSERT_EQ(200, soap("Stop", ""));
    EXPECT_TRUE(dmr().running()) << dmr().output();
    EXPECT_TRUE(eventually([&] { return descriptors() <= before + 3; })) << before << " -> " << descriptors();
    EXPECT_EQ("STOPPED", transportState());
}

// UPnP AV's error for each transition the state does not allow; the state stays.
TEST_F(VyrDmr, TransportRefusesWhatItsStateDoesNotAllow) {
    int port = startFound();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(m_http.start());
    std::string uri = serveMp3("five.mp3", 5);
    auto fault = [&](const char* service, const char* action, const std::string& args) {
        std::string answer;
        int status = vyrtest::httpExchange(
            port, vyrtest::soapRequest(port, service, action, "<InstanceID>0</InstanceID>" + args), &answer);
        size_t at = answer.find("<errorCode>");
        return status == 200 ? 0 : at == std::string::npos ? -status : std::atoi(answer.c_str() + at + 11);
    };
    EXPECT_EQ(701, fault("AVTransport", "Pause", ""));
    EXPECT_EQ("NO_MEDIA_PRESENT", transportState());
    call({setUri(uri)});
    EXPECT_EQ(701, fault("AVTransport", "Pause", ""));
    EXPECT_EQ("STOPPED", transportState());
    // The duration is known once the stream prerolled and the position report ran.
    ASSERT_TRUE(eventually([&] {
        auto r = call({"AVTransport GetPositionInfo InstanceID=0"});
        return !r.empty() && r[0].outs["TrackDuration"] == "00:00:05";
    }));
    auto seek = [](const std::string& unit, const std::string& target) {
        return "<Unit>" + unit + "</Unit><Target>" + target + "</Target>";
    };
    const struct {
        std::string unit, target;
        int fault;
    } seeks[] = {
        {"FRAME", "10", 710},           {"", "00:00:01", 710},
        {"REL_TIME", "soon", 711},      {"REL_TIME", "00:61:00", 711},
        {"REL_TIME", "1:00:00", 711},   {"REL_TIME", "00:00:06", 711},
        {"REL_TIME", "00:00:01.", 711}, {"TRACK_NR", "2", 711},
        {"REL_TIME", "0:00:02.5", 0},   {"REL_TIME", "00:00:01.1/3", 0},
        {"TRACK_NR", "1", 0},
    };
    for (const auto& c : seeks) {
        SCOPED_TRACE(c.unit + " " + c.target);
        EXPECT_EQ(c.fault, fault("AVTransport", "Seek", seek(c.unit, c.target)));
    }
    EXPECT_EQ("STOPPED", transportState());
    EXPECT_EQ(706, fault("ConnectionManager", "GetCurrentConnectionInfo", "<ConnectionID>7</ConnectionID>"));
    EXPECT_EQ(0, fault("ConnectionManager", "GetCurrentConnectionInfo", "<ConnectionID>0</ConnectionID>"));
    // From PLAYING a Pause is what it was.
    call({"AVTransport Play InstanceID=0 Speed=1"});
    EXPECT_EQ(0, fault("AVTransport", "Pause", ""));
    EXPECT_EQ("PAUSED_PLAYBACK", transportState());
}

// A stream that buffers returns to the desired state at 100 %: before any
// Play that is paused, not playing.
TEST_F(VyrDmr, BufferedStreamPlaysNothingUntilPlay) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{\"volume\": 30}");
    ASSERT_TRUE(m_http.start());
    std::string uri = serveMp3("long.mp3", 30);
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    startEvents();
    call({setUri(uri)});
    ASSERT_TRUE(dmr().waitForOutput("Prerolled.")) << dmr().output();
    // Three position reports after the preroll: long enough for a stream set
    // going to show it.
    size_t from = events().size();
    ASSERT_TRUE(waitEvents(3, 3, from)) << m_events.output();
    for (size_t i = from; i < events().size(); ++i) {
        if (events()[i].id == 3) {
            EXPECT_EQ(0, curTime(events()[i])) << m_events.output();
        }
    }
    EXPECT_EQ("STOPPED", transportState());
    call({"AVTransport Play InstanceID=0 Speed=1"});
    EXPECT_TRUE(waitPositionMoved(from)) << dmr().output();
}

// How many of `fds` the server closed (end of stream, reset or refusal)
// within `timeoutMs`, the bound being the failure path only.
size_t closedByServer(const std::vector<vyrhost::UniqueFd>& fds, int timeoutMs) {
    std::vector<pollfd> waits;
    for (const auto& fd : fds) {
        waits.push_back({fd.get(), POLLIN, 0});
    }
    size_t closed = 0;
    char buf[256];
    long long end = vyrtest::nowMs() + timeoutMs;
    while (closed < waits.size() && vyrtest::nowMs() < end) {
        if (::poll(waits.data(), waits.size(), static_cast<int>(end - vyrtest::nowMs())) <= 0) {
            break;
        }
        for (pollfd& w : waits) {
            if (w.fd >= 0 && w.revents != 0 && ::recv(w.fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) {
                w.fd = -1;
                ++closed;
            }
        }
    }
    return closed;
}

// Connections that never finish a request: past the header time-out each is
// closed, past the caps new ones are closed at once, another peer still gets
// in, and once they are gone the device answers as before.
TEST_F(VyrDmr, HalfOpenConnectionsAreBoundedClosedAndTheServerRecovers) {
    int port = startFound();
    ASSERT_GT(port, 0);
    const std::string request =
        vyrtest::soapRequest(port, "AVTransport", "GetTransportInfo", "<InstanceID>0</InstanceID>");
    long before = descriptors();
    {
        // Half a request line, then nothing.
        std::vector<vyrhost::UniqueFd> idle;
        for (int i = 0; i < 3; ++i) {
            idle.push_back(vyrtest::connectTcp("127.0.0.1", port));
            ASSERT_TRUE(idle.back());
            ::send(idle.back().get(), "GET /description.x", 18, MSG_NOSIGNAL);
        }
        EXPECT_EQ(idle.size(), closedByServer(idle, 60000));
    }
    // Past its descriptor limit an unbounded server stops accepting for good:
    // a small limit shows that with a flood CI can afford.
    const int kLimit = 128;
    ASSERT_EQ(0, vyrtest::runToEnd({"prlimit", "--pid", std::to_string(dmr().pid()),
                                    "--nofile=" + std::to_string(kLimit) + ":" + std::to_string(kLimit)}));
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::vector<vyrhost::UniqueFd> held;
        for (int i = 0; i < kLimit + 32; ++i) {
            held.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            ASSERT_TRUE(held.back());
            ::connect(held.back().get(), reinterpret_cast<sockaddr*>(&to), sizeof to);
            // In steps the listen queue takes: a dropped SYN is only sent again a second later.
            pollfd p{held.back().get(), POLLOUT, 0};
            ::poll(&p, 1, 2000);
            if (i % 64 == 0) {
                dmr().output();
            }
        }
        EXPECT_LE(descriptors(), before + 80);
        // Another peer is not shut out by the first one's connections.
        EXPECT_EQ(200, vyrtest::httpExchangeFrom("127.0.0.2", "127.0.0.1", port, request)) << dmr().output();
        EXPECT_EQ(held.size(), closedByServer(held, 60000));
        dmr().output();
    }
    EXPECT_EQ(200, vyrtest::httpExchange(port, request));
    EXPECT_EQ("NO_MEDIA_PRESENT", transportState());
    EXPECT_TRUE(eventually([&] { return descriptors() <= before + 3; })) << before << " -> " << descriptors();
}

// A peer that keeps subscribing gets its share of a service's slots; the rest
// stay for the others.
TEST_F(VyrDmr, OnePeersSubscriptionsLeaveSlotsForAnother) {
    int port = startFound();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(m_http.start());
    m_http.answerStatus("/notify", 200);
    const std::string subscribe =
        "SUBSCRIBE /AVTransport/event HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nCALLBACK: <" + m_http.url("/notify") +
        ">\r\nNT: upnp:event\r\nTIMEOUT: Second-300\r\nContent-Length: 0\r\n\r\n";
    std::map<int, int> first;
    for (int i = 0; i < 40; ++i) {
        ++first[vyrtest::httpExchange(port, subscribe)];
    }
    EXPECT_EQ(40, first[200] + first[503]);
    EXPECT_GT(first[200], 0);
    EXPECT_LT(first[200], 16);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(200, vyrtest::httpExchangeFrom("127.0.0.2", "127.0.0.1", port, subscribe)) << i;
    }
}

TEST_F(VyrDmr, UnknownInterfaceEndsWithStoppedAndStatus1) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{}");
    startManager();
    startDmr({}, "nosuch0");
    EXPECT_EQ(1, dmr().wait(30000)) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("cannot start the UPnP host")) << dmr().output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: VyrDMR -> am: stopped (VyrDMR)")) << m_manager.output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: unregister VyrDMR")) << m_manager.output();
    EXPECT_EQ((std::vector<std::string>{"started", "stopped"}), vyrDmrCommands());
}

TEST_F(VyrDmr, StopFromTheManagerEndsCleanly) {
    startRegistered();
    ASSERT_EQ(0, vyrtest::runToEnd(
                     {vyrtest::builtProgram("ipccall"), "gam",
                      "{\"method\":\"send\",\"param\":{\"target\":\"VyrDMR\",\"command\":\"stop\"}}"}));
    EXPECT_EQ(0, dmr().wait(30000)) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("receive cmd: stop")) << dmr().output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: VyrDMR -> am: stopped (VyrDMR)")) << m_manager.output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: unregister VyrDMR")) << m_manager.output();
    EXPECT_EQ((std::vector<std::string>{"started", "stopped"}), vyrDmrCommands());
}

// Every resource's byebye leaves before the process ends: control points drop
// the device at once instead of after its max-age.
TEST_F(VyrDmr, StopFromTheManagerSendsEveryByebyeFirst) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startPlatform("{}");
    startManager();
    vyrtest::SsdpProbe ssdp;
    ASSERT_TRUE(ssdp.listen("127.0.0.1"));
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    ASSERT_TRUE(m_manager.waitForOutput("gam: VyrDMR -> am: started (VyrDMR)")) << m_manager.output();
    const std::string usn = std::string("uuid:") + kProgrammedUuid;
    // The start announces each resource, a byebye first: read up to its last alive.
    std::set<std::string> alive;
    vyrtest::SsdpMessage m;
    while (alive.size() < 6 && ssdp.next(true, usn, 30000, &m)) {
        if (m.header("NTS") == "ssdp:alive") {
            alive.insert(m.header("NT"));
        }
    }
    ASSERT_EQ(6u, alive.size());
    ASSERT_EQ(0, vyrtest::runToEnd(
                     {vyrtest::builtProgram("ipccall"), "gam",
                      "{\"method\":\"send\",\"param\":{\"target\":\"VyrDMR\",\"command\":\"stop\"}}"}));
    EXPECT_EQ(0, dmr().wait(30000)) << dmr().output();
    std::set<std::string> gone;
    while (gone.size() < alive.size() && ssdp.next(true, "ssdp:byebye", 5000, &m)) {
        if (m.header("USN").compare(0, usn.size(), usn) == 0) {
            gone.insert(m.header("NT"));
        }
    }
    EXPECT_EQ(alive, gone);
}

TEST_F(VyrDmr, SigtermEndsAtOnceWithoutStopped) {
    startRegistered();
    dmr().kill(SIGTERM);
    EXPECT_EQ(255, dmr().wait(30000)) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("get Signal 15\n")) << dmr().output();
    EXPECT_EQ((std::vector<std::string>{"started"}), vyrDmrCommands());
}

TEST_F(VyrDmr, NoWiredInterfaceFailsAfterUnregistering) {
    startPlatform("{}");
    startManager();
    startDmr();
    EXPECT_EQ(1, dmr().wait(30000)) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("==  mac ioctl error ==")) << dmr().output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: VyrDMR -> am: stopped (VyrDMR)")) << m_manager.output();
    EXPECT_TRUE(m_manager.waitForOutput("gam: unregister VyrDMR")) << m_manager.output();
}

TEST_F(VyrDmr, NoPlatformWarnsAndLeavesTheNameEmpty) {
    links(kProgrammedMac, "02:11:22:33:44:55");
    startDmr();
    ASSERT_EQ(kProgrammedUuid, uuidLine());
    EXPECT_NE(std::string::npos, dmr().output().find("[VyrDMR][Warning][main:")) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("QuorinClient init failed\n")) << dmr().output();
    EXPECT_NE(std::string::npos, dmr().output().find("device name:\n")) << dmr().output();
    // Found all the same, with no name (the control point prints none as "None").
    EXPECT_EQ(0u, discover(kProgrammedUuid)
                      .find(std::string("device uuid:") + kProgrammedUuid + " " + kRendererType + " None "));
}

}  // namespace
