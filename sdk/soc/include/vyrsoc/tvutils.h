#pragma once
// The vendor's small utility classes the video input detection uses: an
// epoll set and a file holder.
//
// Real on this host: Epoll is a kernel epoll set, CFile opens the file under
// the root prefix (read and write, non-blocking, so a FIFO standing for a
// device opens without a peer). Both are logged ("Epoll::create",
// "Epoll::add" with the descriptor, "CFile::openFile" with the path) and
// close what they hold when destroyed.
#include <sys/epoll.h>

#include "vyrhost/unique_fd.h"

class Epoll {
public:
    // At most `maxEvents` events per wait, `timeoutMs` per wait.
    Epoll(int maxEvents, int timeoutMs);
    Epoll(const Epoll&) = delete;
    Epoll& operator=(const Epoll&) = delete;

    // Makes the set; negative on failure.
    int create();
    // Adds `fd` with the events and data of `event`; negative on failure.
    int add(int fd, epoll_event* event);
    int maxEvents() const { return mMaxEvents; }
    int timeoutMs() const { return mTimeoutMs; }
    int getFd() const { return mFd.get(); }

private:
    int mMaxEvents;
    int mTimeoutMs;
    vyrhost::UniqueFd mFd;
};

class CFile {
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `path`; the descriptor (positive) on success, -1 on failure.
    int openFile(const char* path);
    int closeFile();
    int getFd() const { return mFd.get(); }

private:
    vyrhost::UniqueFd mFd;
};
