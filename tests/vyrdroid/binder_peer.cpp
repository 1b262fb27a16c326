// Peer process of the cross-process binder tests.
//   binder_peer serve NAME          publish an echo service, start no thread pool, wait to be killed
//   binder_peer serve-pool NAME     the same, serving from a joined thread pool
//   binder_peer give-callback NAME  hand a callback object to service NAME, wait to be killed
//   binder_peer exit-watch NAME     link a death recipient to NAME, then exit (an exit handler
//                                   announces itself and waits for stdin to close)
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: binder_peer serve|serve-pool|give-callback|exit-watch NAME\n");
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
