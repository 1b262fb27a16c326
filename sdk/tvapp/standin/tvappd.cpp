// Stand-in for the TV's application, as far as the DLNA renderer needs it:
// the renderer only announces a control point's SetVolume (its "DLNA" event
// 6); the application applies it to the TV, here the platform stand-in, which
// then raises its volume event as the TV's platform does.
//   tvappd
// Prints "ready" once linked to the platform and to "DLNA", then one line per
// volume request it applied or refused. Relinks when "DLNA" goes away.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "QuorinClient.h"
#include "QuorinTypes.h"
#include "vyrhost/usage.h"

namespace {

using pemora::ipc::CommonIPCClient;

const char kDlna[] = "DLNA";
// The renderer's event type and its volume request.
const int kDlnaEvents = 0;
const int kDlnaVolume = 6;
// Retry period while a service is absent, as the platform's other clients do.
const long kRetryMs = 500;

std::shared_ptr<CommonIPCClient> g_platform;

void say(const char* format, const std::string& text) {
    std::printf(format, text.c_str());
    std::fflush(stdout);
}

bool platformCall(const char* method, const Json::Value& param) {
    if (!g_platform->isLinked() && !g_platform->relink()) {
        return false;
    }
    Json::Value request(Json::objectValue);
    request["method"] = method;
    request["param"] = param;
    Json::Value reply;
    return g_platform->sendCmd(request, reply);
}

// The renderer is a peer like any other: only a volume 0..100 is applied.
void onDlnaEvent(int id, const Json::Value& data) {
    if (id != kDlnaVolume) {
        return;
    }
    const bool given = data.isObject() && data["volume"].isInt();
    if (!given || data["volume"].asInt() < 0 || data["volume"].asInt() > 100) {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        say("tvappd: volume request without a volume 0..100 (%s), ignored\n",
            Json::writeString(writer, data).substr(0, 64));
        return;
    }
    const int v = data["volume"].asInt();
    Json::Value state(Json::objectValue);
    state["volume"] = v;
    Json::Value event(Json::objectValue);
    event["type"] = pemora::ipc::CB_EVT_TYPE_VOLUME;
    event["id"] = pemora::ipc::VOLUME_CHANGE;
    event["data"] = state;
    if (!platformCall("setState", state) || !platformCall("raiseEvent", event)) {
        say("tvappd: cannot apply volume %s: the platform does not answer\n", std::to_string(v));
        return;
    }
    say("tvappd: volume %s applied\n", std::to_string(v));
}

// A lost link wakes the main thread, which relinks.
class DlnaLink : public pemora::ipc::CommonIPCEvtListener {
public:
    void onLinkDied(std::shared_ptr<CommonIPCClient>) override { ::kill(::getpid(), SIGUSR1); }
};

// Waits up to `ms` (forever when negative) for one of the blocked signals; the
// signal, or 0 on time-out.
int waitSignal(const sigset_t& set, long ms) {
    if (ms < 0) {
        int sig = 0;
        return sigwait(&set, &sig) == 0 ? sig : 0;
    }
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    int sig = sigtimedwait(&set, nullptr, &t);
    return sig > 0 ? sig : 0;
}

// Links `client` to `service`, retrying until linked or asked to end. False
// when asked to end.
bool link(CommonIPCClient& client, const sigset_t& set,
          const std::shared_ptr<pemora::ipc::CommonIPCEvtListener>& listener, const char* service) {
    bool said = false;
    while (!client.init(service, listener)) {
        if (!said) {
            say("tvappd: waiting for %s\n", service);
            said = true;
        }
        int sig = waitSignal(set, kRetryMs);
        if (sig == SIGTERM || sig == SIGINT) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: tvappd\n"
                           "  the TV's application for the renderer: applies the volume requests of\n"
                           "  \"DLNA\" (event 6) to the platform service\n");
    if (rc >= 0) {
        return rc;
    }
    // Blocked before any library thread starts, so only sigwait takes them.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    g_platform = std::make_shared<CommonIPCClient>();
    auto dlna = std::make_shared<CommonIPCClient>();
    auto listener = std::make_shared<DlnaLink>();
    dlna->addEventListener(kDlnaEvents, onDlnaEvent);
    if (!link(*g_platform, set, nullptr, pemora::ipc::QuorinClient::kServiceName) ||
        !link(*dlna, set, listener, kDlna)) {
        return 0;
    }
    say("tvappd: following %s\nready\n", kDlna);
    for (;;) {
        int sig = waitSignal(set, dlna->isLinked() ? -1 : kRetryMs);
        if (sig == SIGTERM || sig == SIGINT) {
            break;
        }
        if (!dlna->isLinked()) {
            if (sig == SIGUSR1) {
                say("tvappd: link to %s lost, relinking\n", kDlna);
            }
            if (dlna->relink()) {
                say("tvappd: following %s again\n", kDlna);
            }
        }
    }
    dlna.reset();
    g_platform.reset();
    return 0;
}
