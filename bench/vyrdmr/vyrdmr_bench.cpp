// VyrDMR and gmediarender side by side as black-box renderers in one private
// network namespace (root), found and driven by the same control point with
// the same MP3 served over HTTP. Prints each measure for both and the ratio
// VyrDMR / gmediarender; asserts nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vyrtest/http_server.h"
#include "vyrtest/net_namespace.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/upnp_control_point.h"
#include "vyrtest/wait.h"
#include "vyrbench/bench_args.h"

namespace {

const char kType[] = "urn:schemas-upnp-org:device:MediaRenderer:1";
const char kVyrUuid[] = "cb66d956f96e6ef14cd7bac32f34f790";
const char kPeerUuid[] = "5f0e3c1a-0000-4000-8000-00000000b0b0";
const int kActionRounds = 20;

struct Renderer {
    Renderer(const char* n, const char* u) : name(n), uuid(u) {}
    const char* name;
    std::string uuid;
    vyrtest::ChildProcess process;
    bool found = false;
    double discoveryMs = -1;
    double actionMs = -1;
    double playMs = -1;
    double firstPositionMs = -1;
};

std::string iface = "lo";

// Milliseconds a control point run takes; -1 when it fails.
double timedRun(const std::vector<std::string>& argv, std::string* output = nullptr) {
    long long start = vyrtest::nowMs();
    vyrtest::ChildProcess cp;
    if (!cp.start(argv) || cp.wait(60000) != 0) {
        if (output != nullptr) {
            *output = cp.output();
        }
        return -1;
    }
    if (output != nullptr) {
        *output = cp.output();
    }
    return static_cast<double>(vyrtest::nowMs() - start);
}

void measureDiscovery(Renderer& r) {
    r.discoveryMs = timedRun(vyrtest::controlPointCommand(r.uuid, {"--timeout", "10", "discover"}, iface));
    r.found = r.discoveryMs >= 0;
}

void measureAction(Renderer& r) {
    std::vector<std::string> one = {"AVTransport GetTransportInfo InstanceID=0"};
    std::vector<std::string> many(kActionRounds + 1, one[0]);
    double t1 = timedRun(vyrtest::controlPointCommand(r.uuid, vyrtest::callArgs(one), iface));
    double tn = timedRun(vyrtest::controlPointCommand(r.uuid, vyrtest::callArgs(many), iface));
    if (t1 >= 0 && tn >= 0) {
        r.actionMs = (tn - t1) / kActionRounds;
    }
}

// From Play (after SetAVTransportURI) to a TransportState PLAYING event.
void measurePlay(Renderer& r, const std::string& uri, vyrtest::ChildProcess* dlnaEvents) {
    vyrtest::ChildProcess sub;
    if (!sub.start(vyrtest::controlPointCommand(r.uuid, {"subscribe", "AVTransport"}, iface)) ||
        !sub.waitForOutput("event AVTransport LastChange ", 20000)) {
        return;
    }
    timedRun(vyrtest::controlPointCommand(
        r.uuid,
        vyrtest::callArgs(
            {"AVTransport SetAVTransportURI InstanceID=0 CurrentURI=" + uri + " CurrentURIMetaData="}),
        iface));
    size_t seen = sub.output().size();
    size_t dlnaSeen = dlnaEvents != nullptr ? dlnaEvents->output().size() : 0;
    long long start = vyrtest::nowMs();
    vyrtest::ChildProcess play;
    play.start(vyrtest::controlPointCommand(
        r.uuid, vyrtest::callArgs({"AVTransport Play InstanceID=0 Speed=1"}), iface));
    if (sub.waitForOutputWhere(
            [&](const std::string& out) {
                return out.find("TransportState val=\"PLAYING\"", seen) != std::string::npos ||
                       out.find("TransportState val=&quot;PLAYING&quot;", seen) != std::string::npos;
            },
            20000)) {
        r.playMs = static_cast<double>(vyrtest::nowMs() - start);
    }
    if (dlnaEvents != nullptr && dlnaEvents->waitForOutputWhere(
                                     [&](const std::string& out) {
                                         for (size_t at = out.find("\n0 3 ", dlnaSeen);
                                              at != std::string::npos; at = out.find("\n0 3 ", at + 1)) {
                                             size_t end = out.find('\n', at + 1);
                                             std::string line = out.substr(
                                                 at, end == std::string::npos ? std::string::npos : end - at);
                                             if (line.find("curTime\\\":\\\"0\\\"") == std::string::npos &&
                                                 line.find("curTime") != std::string::npos) {
                                                 return true;
                                             }
                                         }
                                         return false;
                                     },
                                     20000)) {
        r.firstPositionMs = static_cast<double>(vyrtest::nowMs() - start);
    }
    play.wait(30000);
}

void print(const char* measure, double vyr, double peer) {
    char ratio[32] = "-";
    if (vyr >= 0 && peer > 0) {
        std::snprintf(ratio, sizeof ratio, "%.2f", vyr / peer);
    }
    auto text = [](double v) {
        char b[32];
        if (v < 0) {
            std::snprintf(b, sizeof b, "n/a");
        } else {
            std::snprintf(b, sizeof b, "%.1f ms", v);
        }
        return std::string(b);
    };
    std::printf("%-34s %14s %14s %8s\n", measure, text(vyr).c_str(), text(peer).c_str(), ratio);
}

bool startRenderers(Renderer& vyr, Renderer& peer) {
    if (!vyr.process.start({vyrtest::builtProgram("VyrDMR"), "-f", "VyrDMR bench"},
                           {"VYR_UPNP_IFACE=" + iface}) ||
        !vyr.process.waitForOutput("UPnP host started", 20000)) {
        std::printf("VyrDMR did not start:\n%s\n", vyr.process.output().c_str());
        return false;
    }
    if (!peer.process.start({"gmediarender", "-I", iface, "-u", peer.uuid, "-f", "gmediarender bench",
                             "--logfile", "stdout", "-o", "gst"})) {
        std::printf("gmediarender cannot run here\n");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    std::string why;
    if (!vyrtest::NetNamespace::supported(&why) || !vyrtest::controlPointSupported(&why)) {
        std::printf("vyrdmr_bench skipped: %s\n", why.c_str());
        return 0;
    }
    vyrtest::TempRoot root;
    vyrtest::TempDir runtime;
    setenv("VYR_RUNTIME_DIR", runtime.dir().c_str(), 1);
    vyrtest::NetNamespace ns;
    if (!ns.start() ||
        !ns.addVeth({"eth0", "02:fc:00:00:00:01", "10.231.77.1/24"},
                    {"eth1", "02:fc:00:00:00:02", "10.231.77.2/24"}) ||
        !ns.enter()) {
        std::printf("vyrdmr_bench: no private network namespace\n");
        return 1;
    }
    vyrtest::TempDir media;
    std::string file = media.dir() + "/bench.mp3";
    if (vyrtest::runToEnd({"gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=1300", "!", "audioconvert",
                           "!", "lamemp3enc", "!", "xingmux", "!", "filesink", "location=" + file}) != 0) {
        std::printf("vyrdmr_bench: cannot make the MP3\n");
        return 1;
    }
    vyrtest::HttpServer http;
    if (!http.start()) {
        std::printf("vyrdmr_bench: no HTTP server\n");
        return 1;
    }
    http.serveFile("/bench.mp3", file, "audio/mpeg");
    vyrtest::ChildProcess dlna;

    for (const char* link : {"lo", "eth0"}) {
        iface = link;
        Renderer v("VyrDMR", kVyrUuid);
        Renderer p("gmediarender", kPeerUuid);
        if (!startRenderers(v, p)) {
            return 1;
        }
        measureDiscovery(v);
        measureDiscovery(p);
        if (!p.found && iface == "lo") {
            std::printf("gmediarender is not found on lo; both renderers move to the veth link eth0\n");
            v.process.stop();
            p.process.stop();
            continue;
        }
        if (!p.found) {
            std::printf("gmediarender is not found on %s either; its column stays empty\n", iface.c_str());
        }
        std::string uri = http.url("/bench.mp3");
        // The HTTP server listens on loopback, which both renderers reach inside the namespace.
        dlna.start({vyrtest::builtProgram("ipccall"), "--events", "DLNA", "0"});
        dlna.waitForOutput("watching DLNA type 0\n", 20000);
        measureAction(v);
        if (p.found) {
            measureAction(p);
        }
        measurePlay(v, uri, &dlna);
        if (p.found) {
            measurePlay(p, uri, nullptr);
        }
        std::printf("\nrenderers on %s, %d rounds of the action\n", iface.c_str(), kActionRounds);
        std::printf("%-34s %14s %14s %8s\n", "measure", "VyrDMR", "gmediarender", "ratio");
        print("discovery", v.discoveryMs, p.found ? p.discoveryMs : -1);
        print("GetTransportInfo round trip", v.actionMs, p.actionMs);
        print("Play to PLAYING", v.playMs, p.playMs);
        print("VyrDMR Play to first position > 0", v.firstPositionMs, -1);
        v.process.stop();
        p.process.stop();
        dlna.stop();
        break;
    }
    benchmark::Shutdown();
    return 0;
}
