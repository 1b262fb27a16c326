#pragma once
// Thread objects of the framework. CThreadObject runs ThreadWorkFunction()
// on a thread of its own; CThreadObjectWithQueue adds a named, bounded
// queue whose messages its thread hands to ProcessKadroMsg() one at a time,
// in order. A derived class whose thread calls its own members must stop
// the thread in its destructor (StopThreadAndWait) before its members go.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "KadroMsg.h"

enum EThreadType {
    THREAD_TYPE_WORK_FUNCTION = 1,
    THREAD_TYPE_MSG_QUEUE = 2,
};

class CMsgQueue;

class CThreadObject {
public:
    CThreadObject() = default;
    virtual ~CThreadObject();
    CThreadObject(const CThreadObject&) = delete;
    CThreadObject& operator=(const CThreadObject&) = delete;

    // Starts the thread (name cut to 15 characters); 0, or -1 when it runs already or cannot start.
    virtual int StartThread(const char* name, int priority, int stackSize);
    // Asks the thread to stop; the body sees it at its next check.
    virtual void StopThread();
    // StopThread, then joins; 0.
    virtual int StopThreadAndWait();
    virtual int GetThreadType() { return THREAD_TYPE_WORK_FUNCTION; }
    virtual int GetNrOfProcessedMsgs() const { return 0; }
    virtual void ThreadWorkFunction() = 0;

protected:
    bool IsStopRequested() const { return m_stop.load(); }
    // Called by StopThread so that a body blocked in a wait can return.
    virtual void WakeThread() {}

private:
    std::mutex m_threadLock;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

class CThreadObjectWithQueue : public CThreadObject {
public:
    CThreadObjectWithQueue() = default;
    ~CThreadObjectWithQueue() override;

    // Creates the queue `name` holding at most `depth` messages; 0 on success.
    int Init(const char* name, unsigned int depth, int flags, bool nonBlocking);
    int StartThread(const char* name, int priority, int stackSize) override;
    int GetThreadType() override { return THREAD_TYPE_MSG_QUEUE; }
    int GetNrOfProcessedMsgs() const override { return m_processed.load(); }
    void ThreadWorkFunction() override;
    // Posts a copy of the message (its payload handed over, freed when refused);
    // DONE, or an error when there is no queue or it is full.
    virtual int SendCmd(CKadroMsg* msg);
    // Frees every waiting message.
    virtual void ClearQueue();
    virtual int GetNrOfMsgsInQueue();
    // Called on the thread for every message; the message's payload is the callee's to free.
    virtual void ProcessKadroMsg(CKadroMsg* msg) = 0;
    virtual void BeforeProcessingMsgs() {}
    virtual void ReadMsgsFromBlockingQueue();
    virtual void ReadMsgsFromNonBlockingQueue() { ReadMsgsFromBlockingQueue(); }
    // Handle for timers and observers; 0 before Init.
    int GetQueueHandle() const { return m_handle; }

protected:
    void WakeThread() override;

private:
    std::shared_ptr<CMsgQueue> m_queue;
    int m_handle = 0;
    std::atomic<int> m_processed{0};
};
