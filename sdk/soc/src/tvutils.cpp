#include "vyrsoc/tvutils.h"

#include <fcntl.h>

#include "vyrhost/root_path.h"
#include "vyrsoc/sim.h"

Epoll::Epoll(int maxEvents, int timeoutMs)
    : mMaxEvents(maxEvents > 0 ? maxEvents : 1), mTimeoutMs(timeoutMs) {}

int Epoll::create() {
    vyrsoc::sim::record("Epoll::create");
    int programmed = vyrsoc::sim::resultOr("Epoll::create", 0);
    if (programmed < 0) {
        return programmed;
    }
    mFd.reset(epoll_create1(EPOLL_CLOEXEC));
    return mFd ? 0 : -1;
}

int Epoll::add(int fd, epoll_event* event) {
    vyrsoc::sim::record("Epoll::add", vyrsoc::sim::args(fd));
    if (!mFd || event == nullptr) {
        return -1;
    }
    return epoll_ctl(mFd.get(), EPOLL_CTL_ADD, fd, event) == 0 ? 0 : -1;
}

int CFile::openFile(const char* path) {
    vyrsoc::sim::record("CFile::openFile", vyrsoc::sim::args(path));
    if (path == nullptr) {
        return -1;
    }
    mFd.reset(open(VYR_PATH(path), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    return mFd ? mFd.get() : -1;
}

int CFile::closeFile() {
    mFd.reset();
    return 0;
}
