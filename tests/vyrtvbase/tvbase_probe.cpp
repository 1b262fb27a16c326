// A client process for the connection tests: reads commands on stdin and
// prints what the library answered.
//   connect    make the connection (first use of the client)
//   set        exeCmdSet(CMD_AUDIO_SETVOLUME, 0, 20) -> "set <result>"
//   get        exeCmdGet(CMD_AUDIO_GETVOLUME, 0)     -> "get <result>"
//   invoke     raw invoke of an empty request        -> "invoke <result>"
//   listeners  how many event classes this process still listens to
//   unlisten   waits (on inotify, vyrtest::kWaitMs at most) until it listens
//              to none, then prints "listeners <n>"
#include <cstdio>
#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <iostream>
#include <string>
#include <unistd.h>

#include "TVBaseClient.h"
#include "vyr_tv_instruct.h"
#include "vyrhost/runtime_dir.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/wait.h"

using android::Parcel;
using android::TVBaseClient;

static int countListeners() {
    std::string dir, err;
    if (!vyrhost::runtimeSubdir("em", &dir, &err)) {
        return -1;
    }
    int n = 0;
    std::string me = std::to_string(getpid());
    DIR* d = opendir(dir.c_str());
    while (d != nullptr) {
        struct dirent* e = readdir(d);
        if (e == nullptr) {
            break;
        }
        if (e->d_name[0] == 'c' && access((dir + "/" + e->d_name + "/" + me).c_str(), F_OK) == 0) {
            ++n;
        }
    }
    if (d != nullptr) {
        closedir(d);
    }
    return n;
}

// Blocks until no subscription file of this process is left, or the one
// failure time-out passes.
static int waitUnlisten() {
    std::string dir, err;
    if (!vyrhost::runtimeSubdir("em", &dir, &err)) {
        return -1;
    }
    vyrhost::UniqueFd fd(inotify_init1(IN_CLOEXEC));
    DIR* d = opendir(dir.c_str());
    while (d != nullptr) {
        struct dirent* e = readdir(d);
        if (e == nullptr) {
            break;
        }
        if (e->d_name[0] == 'c') {
            inotify_add_watch(fd.get(), (dir + "/" + e->d_name).c_str(), IN_DELETE);
        }
    }
    if (d != nullptr) {
        closedir(d);
    }
    // Watches are set before counting, so no removal can slip between.
    int n = countListeners();
    long long deadline = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (n > 0) {
        long long left = deadline - vyrtest::nowMs();
        struct pollfd p = {fd.get(), POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            break;
        }
        char buf[4096];
        if (read(fd.get(), buf, sizeof buf) <= 0) {
            break;
        }
        n = countListeners();
    }
    return n;
}

int main() {
    std::string cmd;
    while (std::getline(std::cin, cmd)) {
        if (cmd == "connect") {
            TVBaseClient::self();
            std::printf("connected\n");
        } else if (cmd == "set") {
            std::printf("set %d\n", TVBaseClient::self().exeCmdSet(CMD_AUDIO_SETVOLUME, 0, 20));
        } else if (cmd == "get") {
            std::printf("get %d\n", TVBaseClient::self().exeCmdGet(CMD_AUDIO_GETVOLUME, 0));
        } else if (cmd == "invoke") {
            Parcel req, reply;
            std::printf("invoke %d\n", TVBaseClient::self().invoke(req, &reply));
        } else if (cmd == "unlisten") {
            std::printf("listeners %d\n", waitUnlisten());
        } else if (cmd == "listeners") {
            std::printf("listeners %d\n", countListeners());
        }
        std::fflush(stdout);
    }
    return 0;
}
