// vyrdebug: the debug data service.
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <thread>

#include "TvDebugService.h"
#include "VyrJsonData.h"
#include "vyrhost/usage.h"

using namespace android;

namespace {
// A normal stop (SIGTERM, SIGINT) writes the queued values before leaving, so
// an accepted write is not lost.
void stopOnSignal(sigset_t set) {
    int sig = 0;
    sigwait(&set, &sig);
    VyrJsonData::instance()->deInit();
    std::_Exit(0);
}
}  // namespace

int main(int argc, char** argv) {
    const int rc = vyrhost::checkArgs(argc, argv,
                                      "usage: vyrdebug\n"
                                      "  the debug data service TvDebugService on the binder\n");
    if (rc >= 0) {
        return rc;
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // every later thread inherits the mask
    std::thread(stopOnSignal, set).detach();

    sp<ProcessState> proc(ProcessState::self());
    // Two services on one data file would lose each other's keys.
    if (defaultServiceManager()->checkService(String16("TvDebugService")) != nullptr) {
        std::fprintf(stderr, "vyrdebug: TvDebugService is already served by another process\n");
        return 1;
    }
    std::printf("debug in main server \n");
    std::fflush(stdout);
    TvDebugService::instantiate();
    ProcessState::self()->startThreadPool();
    IPCThreadState::self()->joinThreadPool(true);
    return 0;
}
