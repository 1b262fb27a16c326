// Peer process of the cross-process binder tests.
//   binder_peer serve NAME          publish an echo service, start no thread pool, wait to be killed
//   binder_peer serve-pool NAME     the same, serving from a joined thread pool
//   binder_peer give-callback NAME  hand a callback object to service NAME, wait to be killed
//   binder_peer exit-watch NAME     link a death recipient to NAME, then exit (an exit handler
//                                   announces itself and waits for stdin to close)
//   binder_peer serve-capped NAME THREADS [NOFILE]
//                                   serve from a pool of THREADS, with at most NOFILE descriptors
//   binder_peer call NAME           one echo call to NAME: "CALLED <status>"
//   binder_peer call-twice NAME     link a death recipient, echo ("FIRST <status>"), wait for a
//                                   line on stdin, echo again ("SECOND <status>"), wait for stdin
//                                   to close
//   binder_peer drop SERVERPID PID  shut down every socket of SERVERPID connected to PID, as
//                                   the server does when it ends a caller's connections on its
//                                   own: "DROPPED <count>" (from outside, so that no thread of
//                                   the server races the loop's own closes)
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "echo_interface.h"

using namespace android;
using vyrtest::IEcho;

namespace {

void say(const std::string& line) {
    std::string l = line + "\n";
    ssize_t n = ::write(1, l.data(), l.size());
    (void)n;
}

class DiedPrinter : public IBinder::DeathRecipient {
public:
    void binderDied(const wp<IBinder>&) override { say("DIED"); }
};

void waitForStdinClose() {
    char buf[64];
    while (::read(0, buf, sizeof buf) > 0) {
    }
}

sp<IEcho> findEcho(const char* name) {
    sp<IEcho> echo = interface_cast<IEcho>(defaultServiceManager()->getService(String16(name)));
    if (echo == nullptr) {
        std::fprintf(stderr, "binder_peer: no service %s\n", name);
        std::exit(2);
    }
    return echo;
}

int dropConnections(pid_t server, pid_t peer) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, server, 0));
    DIR* d = opendir(("/proc/" + std::to_string(server) + "/fd").c_str());
    if (pidfd < 0 || d == nullptr) {
        std::fprintf(stderr, "binder_peer: cannot reach the descriptors of %d: %s\n",
                     static_cast<int>(server), std::strerror(errno));
        std::exit(1);
    }
    int n = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') {
            continue;
        }
        int fd = static_cast<int>(syscall(SYS_pidfd_getfd, pidfd, std::atoi(e->d_name), 0));
        if (fd < 0) {
            continue;  // closed meanwhile
        }
        struct stat st;
        ucred cred{};
        socklen_t len = sizeof cred;
        if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) &&
            getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.pid == peer &&
            shutdown(fd, SHUT_RDWR) == 0) {
            ++n;
        }
        close(fd);
    }
    closedir(d);
    close(pidfd);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: binder_peer serve|serve-pool|give-callback|exit-watch|serve-capped|call|"
                     "call-twice NAME [THREADS [NOFILE]]\n");
        return 2;
    }
    std::string mode = argv[1];
    const char* name = argv[2];
    if (mode == "serve" || mode == "serve-pool") {
        if (defaultServiceManager()->addService(String16(name), new vyrtest::EchoService()) != NO_ERROR) {
            std::fprintf(stderr, "binder_peer: cannot publish %s\n", name);
            return 1;
        }
        say("READY " + std::to_string(::getpid()));
        if (mode == "serve-pool") {
            ProcessState::self()->startThreadPool();
            ProcessState::self()->startThreadPool();
            IPCThreadState::self()->joinThreadPool(true);
        }
        for (;;) {
            ::pause();
        }
    }
    if (mode == "serve-capped" && argc >= 4) {
        if (argc >= 5) {
            rlimit rl{};
            getrlimit(RLIMIT_NOFILE, &rl);
            rl.rlim_cur = std::strtoul(argv[4], nullptr, 10);
            if (setrlimit(RLIMIT_NOFILE, &rl) != 0) {
                return 1;
            }
        }
        ProcessState::self()->setThreadPoolMaxThreadCount(std::strtoul(argv[3], nullptr, 10));
        if (defaultServiceManager()->addService(String16(name), new vyrtest::EchoService()) != NO_ERROR) {
            return 1;
        }
        say("READY " + std::to_string(::getpid()));
        ProcessState::self()->startThreadPool();
        IPCThreadState::self()->joinThreadPool(true);
        return 0;
    }
    if (mode == "call" || mode == "call-twice") {
        sp<IEcho> echo = findEcho(name);
        sp<IBinder::DeathRecipient> recipient = new DiedPrinter();
        if (mode == "call-twice" && IInterface::asBinder(echo)->linkToDeath(recipient) != NO_ERROR) {
            return 1;
        }
        auto call = [&] {
            int32_t v, pid, uid;
            echo->echo(String8("x"), 1, &v, &pid, &uid);
            return std::to_string(static_cast<vyrtest::BpEcho*>(echo.get())->lastStatus);
        };
        if (mode == "call") {
            say("CALLED " + call());
            return 0;
        }
        say("FIRST " + call());
        char c = 0;
        while (::read(0, &c, 1) == 1 && c != '\n') {
        }
        say("SECOND " + call());
        waitForStdinClose();
        return 0;
    }
    if (mode == "drop" && argc >= 4) {
        say("DROPPED " + std::to_string(dropConnections(std::atoi(argv[2]), std::atoi(argv[3]))));
        return 0;
    }
    if (mode == "give-callback") {
        sp<IEcho> echo = findEcho(name);
        sp<IBinder> cb = new vyrtest::AddCallback(1);
        echo->keepCallback(cb);
        say("GAVE");
        for (;;) {
            ::pause();
        }
    }
    if (mode == "exit-watch") {
        static sp<IBinder> binder = IInterface::asBinder(findEcho(name));
        static sp<IBinder::DeathRecipient> recipient = new DiedPrinter();
        if (binder->linkToDeath(recipient) != NO_ERROR) {
            return 1;
        }
        std::atexit([] {
            say("EXITING");
            waitForStdinClose();
        });
        say("LINKED");
        return 0;
    }
    std::fprintf(stderr, "binder_peer: unknown mode %s\n", mode.c_str());
    return 2;
}
