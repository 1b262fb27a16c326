#pragma once
// The client of the karaoke HAL server: one thread keeps the connection to the
// server's abstract socket up, writes the queued frames and reads the server's
// {"token": N} messages; a token other than the last one received (the first
// one after start-up included) calls the reset callback on that thread.
#include <atomic>
#include <mutex>
#include <pthread.h>

#include "EarBackCommMgr.h"

// A queued frame.
typedef struct SOQvMessageTag {
    struct SOQvMessageTag* next;
    char* buffer;  // heap copy of the frame
    int size;
} SOQvMessage;

typedef struct LocalSocketClientTag {
    int mFactoryInited = 0;
    std::mutex mMutex;                 // guards mSockId, the queue and mCallback
    SOQvMessage* mMessages = nullptr;  // oldest first
    SOQvMessage* mLastMessage = nullptr;
    std::atomic<int> mKeepRuning{0};
    pthread_t mThreadId = static_cast<pthread_t>(-1);
    long long mSOPid = -1;  // last token received; client thread only
    int mSockId = -1;
    onEarBackCommunicationResetCB mCallback = nullptr;

    int (*setupLSockEBCommListener)(onEarBackCommunicationResetCB cb) = nullptr;
    int (*disconnectFromServer)() = nullptr;
    // Connects with 1 s send and receive time-outs; 0 or -1.
    int (*connectToLocalSockServer)() = nullptr;
    // Queues a copy of the frame for the client thread; 0 or -1.
    int (*sendMessageAsync)(char* buf, int size) = nullptr;
    // sendMessage, up to three times, reconnecting in between.
    int (*sendMessageRetry)(char* buf, int len) = nullptr;
    // Writes the frame on the caller's thread; the byte count or -1.
    int (*sendMessage)(char* buf, int len) = nullptr;
    int (*recvMessage)(char* buf, int len) = nullptr;
    int (*startRoutine)() = nullptr;
    int (*stopRoutine)() = nullptr;
} LocalSocketClient;

LocalSocketClient* getLocalSocketClient();

// The "token" of a server message (NUL-terminated), when it is a number a token can be.
bool earBackServerToken(const char* text, long long* token);
