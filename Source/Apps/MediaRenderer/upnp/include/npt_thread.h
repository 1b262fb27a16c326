#pragma once
// A thread object of the renderer's UPnP layer: derive, override Run(), Start().
// The derived class waits for its thread in its own destructor (Run is virtual).
#include <mutex>
#include <thread>

#include "npt_result.h"

class NPT_Thread {
public:
    NPT_Thread() = default;
    virtual ~NPT_Thread();
    NPT_Thread(const NPT_Thread&) = delete;
    NPT_Thread& operator=(const NPT_Thread&) = delete;

    // Runs Run() on a new thread; once per object.
    NPT_Result Start();
    // Joins the thread (at once when it never started or was joined already).
    // Refused (NPT_ERROR_INVALID_STATE) on the thread itself.
    NPT_Result Wait();
    // A running thread cannot be broken off from outside: Run() ends on its own terms.
    NPT_Result Interrupt() { return NPT_ERROR_NOT_IMPLEMENTED; }

protected:
    virtual void Run() = 0;

private:
    std::mutex m_lock;
    std::thread m_thread;
    bool m_started = false;
};
