// ipccall: talk to a JSON method-call service from the command line.
//   ipccall SERVICE JSON               send one request, print the reply
//   ipccall --wait MS SERVICE          wait until SERVICE accepts links
//   ipccall --events SERVICE TYPE [N]  print events of TYPE ("TYPE ID DATA"), N then exit
// Exit status: 0 done, 1 the handler answered false, 2 no link or bad input.
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "IpcSocketPath.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/usage.h"

namespace {

using pemora::ipc::CommonIPCClient;

int usage(bool asked = false) {
    return vyrhost::printUsage(
        "usage: ipccall SERVICE JSON\n"
        "       ipccall --wait MS SERVICE\n"
        "       ipccall --events SERVICE TYPE [COUNT]\n"
        "  services are found in $VYR_RUNTIME_DIR (source build/run/env of a scripts/run)\n",
        asked);
}

bool parseInt(const char* text, long* out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') {
        return false;
    }
    *out = v;
    return true;
}

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// Says where the service was looked for: a new terminal often lacks the
// runtime folder of the running set.
int cannotLink(const std::string& service) {
    std::fprintf(stderr, "ipccall: cannot link to service %s\n", service.c_str());
    const char* dir = std::getenv("VYR_RUNTIME_DIR");
    if (dir == nullptr || *dir == '\0') {
        std::fprintf(stderr,
                     "ipccall: VYR_RUNTIME_DIR is not set; for a set started by scripts/run, first: "
                     "source build/run/env\n");
    } else {
        std::fprintf(stderr, "ipccall: no service %s runs in %s\n", service.c_str(), dir);
    }
    return 2;
}

int callOnce(const std::string& service, const std::string& text) {
    Json::CharReaderBuilder rb;
    std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
    Json::Value request;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &request, &errors)) {
        std::fprintf(stderr, "ipccall: not JSON: %s\n", errors.c_str());
        return 2;
    }
    auto client = std::make_shared<CommonIPCClient>();
    if (!client->init(service)) {
        return cannotLink(service);
    }
    Json::Value reply;
    bool ok = client->sendCmd(request, reply);
    if (!ok && !client->isLinked()) {
        std::fprintf(stderr, "ipccall: link to %s lost\n", service.c_str());
        return 2;
    }
    std::printf("%s\n", compact(reply).c_str());
    return ok ? 0 : 1;
}

// Waits on directory changes rather than polling: the service renames its
// socket into place once it listens.
int waitFor(const std::string& service, long ms) {
    std::string path;
    std::string error;
    if (!pemora::ipc::serviceSocketPath(service, &path, &error)) {
        std::fprintf(stderr, "ipccall: %s\n", error.c_str());
        return 2;
    }
    const std::string dir = path.substr(0, path.rfind('/'));
    vyrhost::UniqueFd in(::inotify_init1(IN_CLOEXEC));
    if (!in || ::inotify_add_watch(in.get(), dir.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        std::fprintf(stderr, "ipccall: inotify on %s: %s\n", dir.c_str(), std::strerror(errno));
        return 2;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto client = std::make_shared<CommonIPCClient>();
        if (client->init(service)) {
            return 0;
        }
        long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            break;
        }
        pollfd p{in.get(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) > 0) {
            char buf[4096];
            if (::read(in.get(), buf, sizeof buf) < 0 && errno != EINTR) {
                break;
            }
        }
    }
    std::fprintf(stderr, "ipccall: service %s did not come up within %ld ms\n", service.c_str(), ms);
    return 1;
}

std::mutex g_mutex;
std::condition_variable g_cv;
long g_left = -1;
bool g_dead = false;

class DeathWatch : public pemora::ipc::CommonIPCEvtListener {
public:
    void onLinkDied(std::shared_ptr<CommonIPCClient>) override {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_dead = true;
        g_cv.notify_all();
    }
};

int watchEvents(const std::string& service, int type, long count) {
    auto client = std::make_shared<CommonIPCClient>();
    g_left = count;
    client->addEventHandler(type, [type](int id, const Json::Value& data) {
        std::printf("%d %d %s\n", type, id, compact(data).c_str());
        std::fflush(stdout);
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_left > 0) {
            --g_left;
        }
        g_cv.notify_all();
    });
    if (!client->init(service, std::make_shared<DeathWatch>())) {
        return cannotLink(service);
    }
    std::printf("watching %s type %d\n", service.c_str(), type);
    std::fflush(stdout);
    std::unique_lock<std::mutex> lock(g_mutex);
    g_cv.wait(lock, [] { return g_dead || g_left == 0; });
    return g_dead ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && vyrhost::isHelpArg(argv[1])) {
        return usage(true);
    }
    if (argc == 4 && std::strcmp(argv[1], "--wait") == 0) {
        long ms;
        if (!parseInt(argv[2], &ms) || ms < 0) {
            return usage();
        }
        return waitFor(argv[3], ms);
    }
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--events") == 0) {
        long type;
        long count = -1;
        if (!parseInt(argv[3], &type) || (argc == 5 && (!parseInt(argv[4], &count) || count <= 0))) {
            return usage();
        }
        return watchEvents(argv[2], static_cast<int>(type), count);
    }
    if (argc == 3 && argv[1][0] != '-') {
        return callOnce(argv[1], argv[2]);
    }
    return usage();
}
