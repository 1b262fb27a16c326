#include "ThreadObject.h"

#include <pthread.h>
#include <string>

CThreadObject::~CThreadObject() {
    // A derived body may still run: the derived destructor should have
    // stopped it; joining here is the last line of defence.
    StopThreadAndWait();
}

int CThreadObject::StartThread(const char* name, int /*priority*/, int /*stackSize*/) {
    std::lock_guard<std::mutex> lk(m_threadLock);
    if (m_thread.joinable()) {
        return -1;
    }
    m_stop = false;
    std::string threadName = name != nullptr ? std::string(name).substr(0, 15) : std::string();
    try {
        m_thread = std::thread([this, threadName] {
            if (!threadName.empty()) {
                pthread_setname_np(pthread_self(), threadName.c_str());
            }
            ThreadWorkFunction();
        });
    } catch (...) {
        return -1;
    }
    return 0;
}

void CThreadObject::StopThread() {
    m_stop = true;
    WakeThread();
}

int CThreadObject::StopThreadAndWait() {
    StopThread();
    std::thread t;
    {
        std::lock_guard<std::mutex> lk(m_threadLock);
        t.swap(m_thread);
    }
    if (t.joinable()) {
        if (t.get_id() == std::this_thread::get_id()) {
            t.detach();  // stopping from inside the body: it returns by itself
        } else {
            t.join();
        }
    }
    return 0;
}
