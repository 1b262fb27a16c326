#pragma once
// A named, bounded message queue of this process. Queues are found by their
// handle; timers and observers post through the handle, the owning thread
// object takes messages out one at a time.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "KadroMsg.h"

class CMsgQueue {
public:
    CMsgQueue(std::string name, unsigned int depth) : m_name(std::move(name)), m_depth(depth) {}
    ~CMsgQueue();

    const std::string& Name() const { return m_name; }
    // Takes the payload in every case (frees it when refused).
    int Post(CKadroMsg* msg);
    // Blocks until a message arrives or the queue is closed; false when closed and empty.
    bool Take(CKadroMsg* out);
    void Close();
    // Frees the payloads of all waiting messages.
    void Clear();
    unsigned int Count();

private:
    std::string m_name;
    unsigned int m_depth;
    std::mutex m_lock;
    std::condition_variable m_cond;
    std::deque<CKadroMsg> m_msgs;
    bool m_closed = false;
};

// Registry of the process's queues. Handles start at 1; 0 and negative are never valid.
int KadroRegisterQueue(const std::shared_ptr<CMsgQueue>& queue);
void KadroUnregisterQueue(int handle);
std::shared_ptr<CMsgQueue> KadroFindQueue(int handle);
