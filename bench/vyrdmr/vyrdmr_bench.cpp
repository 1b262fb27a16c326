// VyrDMR and gmediarender side by side as black-box renderers in one private
// network namespace (root), on the veth link eth0 (the packaged renderer
// announces nothing on loopback), timed from outside with raw SSDP and SOAP
// and the same MP3 served over HTTP. Prints the median of each measure's
// rounds for both and the ratio VyrDMR / gmediarender; asserts nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vyrtest/ssdp_probe.h"
#include "vyrtest/http_server.h"
#include "vyrtest/net_namespace.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/upnp_raw.h"
#include "vyrbench/bench_args.h"

namespace {

using vyrtest::Clock;

const char kType[] = "urn:schemas-upnp-org:device:MediaRenderer:1";
const char kIface[] = "eth0";
const char kAddress[] = "10.231.77.1";
// M-SEARCH's MX: a renderer may spread its answer over up to this many seconds.
const int kMx = 1;
const int kStarts = 3;
const int kSearches = 10;
const int kActions = 50;
const int kPlays = 3;
const int kWaitMs = 20000;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return -1;
    }
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The text of the first element `name` in `xml`, "" when none.
std::string element(const std::string& xml, const std::string& name, size_t from = 0) {
    size_t at = xml.find("<" + name + ">", from);
    if (at == std::string::npos) {
        return "";
    }
    at += name.size() + 2;
    size_t end = xml.find("</" + name + ">", at);
    return end == std::string::npos ? "" : xml.substr(at, end - at);
}

struct Renderer {
    Renderer(const char* n, const char* u) : name(n), uuid(u) {}
    void stop() {
        if (process) {
            process->stop();
        }
        process.reset();
    }
    const char* name;
    std::string uuid;
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::unique_ptr<vyrtest::ChildProcess> process;
    // From the search answers and the description.
    std::string host;
    int port = 0;
    std::string control;
    std::vector<double> notifyMs, discoveryMs, actionMs, playMs, runningMs;
};

// Starts the renderer and times its first NOTIFY ssdp:alive; false when it
// cannot run.
bool start(Renderer& r) {
    vyrtest::SsdpProbe probe;
    if (!probe.listen(kAddress)) {
        std::printf("no SSDP listener on %s\n", kAddress);
        return false;
    }
    r.process.reset(new vyrtest::ChildProcess);
    Clock::time_point t0 = Clock::now();
    if (!r.process->start(r.argv, r.env)) {
        std::printf("%s cannot run here\n", r.name);
        return false;
    }
    vyrtest::SsdpMessage m;
    while (probe.next(true, "uuid:" + r.uuid, kWaitMs, &m)) {
        if (m.text.compare(0, 9, "NOTIFY * ") == 0 && m.header("NTS") == "ssdp:alive") {
            r.notifyMs.push_back(msBetween(t0, m.at));
            return true;
        }
    }
    std::printf("%s sent no NOTIFY alive within %d ms\n", r.name, kWaitMs);
    return true;
}

// One M-SEARCH a round for both; the first answer of each, and its LOCATION.
void measureDiscovery(std::vector<Renderer*> rs) {
    for (int round = 0; round < kSearches; ++round) {
        vyrtest::SsdpProbe probe;
        if (!probe.listen(kAddress) || !probe.search(kType, kMx)) {
            return;
        }
        Clock::time_point t0 = Clock::now();
        std::vector<bool> seen(rs.size(), false);
        vyrtest::SsdpMessage m;
        while (std::count(seen.begin(), seen.end(), false) > 0 &&
               probe.next(false, "uuid:", (kMx + 2) * 1000, &m)) {
            for (size_t i = 0; i < rs.size(); ++i) {
                if (!seen[i] && m.header("USN").find("uuid:" + rs[i]->uuid) != std::string::npos) {
                    seen[i] = true;
                    rs[i]->discoveryMs.push_back(msBetween(t0, m.at));
                    std::string path;
                    vyrtest::splitHttpUrl(m.header("LOCATION"), &rs[i]->host, &rs[i]->port, &path);
                    if (rs[i]->control.empty()) {
                        std::string description;
                        vyrtest::httpExchange(rs[i]->host, rs[i]->port,
                                              "GET " + path + " HTTP/1.1\r\nHost: " + rs[i]->host + ":" +
                                                  std::to_string(rs[i]->port) +
                                                  "\r\nConnection: close\r\n\r\n",
                                              &description);
                        size_t avt = description.find("urn:schemas-upnp-org:service:AVTransport:1");
                        std::string url =
                            avt == std::string::npos ? "" : element(description, "controlURL", avt);
                        rs[i]->control = url.empty() || url[0] == '/' ? url : "/" + url;
                    }
                }
            }
        }
    }
}

// One AVTransport action; the answer, "" when it failed.
std::string avt(Renderer& r, const std::string& action, const std::string& args) {
    std::string answer;
    int status = vyrtest::httpExchange(r.host, r.port,
                                       vyrtest::soapRequest(r.host, r.port, r.control, "AVTransport", action,
                                                            "<InstanceID>0</InstanceID>" + args),
                                       &answer);
    return status == 200 ? answer : "";
}

void measureActions(Renderer& r) {
    for (int i = 0; i < kActions; ++i) {
        Clock::time_point t0 = Clock::now();
        if (avt(r, "GetTransportInfo", "").empty()) {
            return;
        }
        r.actionMs.push_back(msBetween(t0, Clock::now()));
    }
}

// SetAVTransportURI and Play, then GetPositionInfo until RelTime leaves 0:00:00.
void measurePlay(Renderer& r, const std::string& uri) {
    for (int round = 0; round < kPlays; ++round) {
        Clock::time_point t0 = Clock::now();
        if (avt(r, "SetAVTransportURI",
                "<CurrentURI>" + uri + "</CurrentURI><CurrentURIMetaData></CurrentURIMetaData>")
                .empty() ||
            avt(r, "Play", "<Speed>1</Speed>").empty()) {
            return;
        }
        r.playMs.push_back(msBetween(t0, Clock::now()));
        Clock::time_point end = t0 + std::chrono::milliseconds(kWaitMs);
        while (Clock::now() < end) {
            std::string rel = element(avt(r, "GetPositionInfo", ""), "RelTime");
            if (!rel.empty() && rel != "00:00:00" && rel != "0:00:00" && rel != "NOT_IMPLEMENTED") {
                r.runningMs.push_back(msBetween(t0, Clock::now()));
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        avt(r, "Stop", "");
    }
}

void print(const char* measure, const std::vector<double>& vyr, const std::vector<double>& peer) {
    auto text = [](const std::vector<double>& v) {
        char b[48];
        if (v.empty()) {
            std::snprintf(b, sizeof b, "n/a");
        } else {
            std::snprintf(b, sizeof b, "%.1f ms (%zu)", median(v), v.size());
        }
        return std::string(b);
    };
    char ratio[32] = "-";
    if (!vyr.empty() && !peer.empty() && median(peer) > 0) {
        std::snprintf(ratio, sizeof ratio, "%.2f", median(vyr) / median(peer));
    }
    std::printf("%-34s %18s %18s %8s\n", measure, text(vyr).c_str(), text(peer).c_str(), ratio);
}

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    std::string why;
    if (!vyrtest::NetNamespace::supported(&why)) {
        std::printf("vyrdmr_bench skipped: %s\n", why.c_str());
        return 0;
    }
    vyrtest::TempRoot root;
    vyrtest::TempDir runtime;
    setenv("VYR_RUNTIME_DIR", runtime.dir().c_str(), 1);
    vyrtest::NetNamespace ns;
    if (!ns.start() ||
        !ns.addVeth({kIface, "02:fc:00:00:00:01", std::string(kAddress) + "/24"},
                    {"eth1", "02:fc:00:00:00:02", "10.231.77.2/24"}) ||
        !ns.enter() ||
        // Without a route for the group, a sender that does not name its
        // interface cannot send SSDP multicast at all.
        vyrtest::runToEnd({"ip", "route", "add", "224.0.0.0/4", "dev", kIface}) != 0) {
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
    // On loopback, which both renderers reach inside the namespace.
    vyrtest::HttpServer http;
    if (!http.start()) {
        std::printf("vyrdmr_bench: no HTTP server\n");
        return 1;
    }
    http.serveFile("/bench.mp3", file, "audio/mpeg");
    const std::string uri = http.url("/bench.mp3");

    Renderer vyr{"VyrDMR", "cb66d956f96e6ef14cd7bac32f34f790"};
    vyr.argv = {vyrtest::builtProgram("VyrDMR"), "-f", "VyrDMR bench"};
    vyr.env = {std::string("VYR_UPNP_IFACE=") + kIface};
    Renderer peer{"gmediarender", "5f0e3c1a-0000-4000-8000-00000000b0b0"};
    peer.argv = {"gmediarender",       "-I",        kIface,   "-u", peer.uuid, "-f",
                 "gmediarender bench", "--logfile", "stdout", "-o", "gst"};
    std::vector<Renderer*> both = {&vyr, &peer};
    std::vector<Renderer*> running;

    for (int i = 0; i < kStarts; ++i) {
        running.clear();
        for (Renderer* r : both) {
            r->stop();
            if (start(*r)) {
                running.push_back(r);
            }
        }
    }
    measureDiscovery(running);
    for (Renderer* r : running) {
        if (!r->control.empty()) {
            measureActions(*r);
            measurePlay(*r, uri);
        } else {
            std::printf("%s: no AVTransport control URL found\n", r->name);
        }
    }

    std::printf("\nrenderers on %s; medians, rounds in brackets\n", kIface);
    std::printf("%-34s %18s %18s %8s\n", "measure", "VyrDMR", "gmediarender", "ratio");
    print("start to first NOTIFY alive", vyr.notifyMs, peer.notifyMs);
    print("discovery (M-SEARCH, MX 1 s)", vyr.discoveryMs, peer.discoveryMs);
    print("GetTransportInfo round trip", vyr.actionMs, peer.actionMs);
    print("SetURI + Play answered", vyr.playMs, peer.playMs);
    print("SetURI to RelTime moving", vyr.runningMs, peer.runningMs);
    std::printf(
        "discovery: first answer to an M-SEARCH for %s with MX %d, which lets a renderer wait up to %d s;\n"
        "RelTime moving: the first GetPositionInfo (polled every 10 ms) whose RelTime is past 00:00:00,\n"
        "so it includes about the first second of audio\n",
        kType, kMx, kMx);
    for (Renderer* r : both) {
        r->stop();
    }
    benchmark::Shutdown();
    return 0;
}
