#pragma once
// A list of observer queues. Notifying posts a copy of the message to each
// registered queue; each copy gets its own copy of the payload, and the
// notifier keeps (and frees) its own message.
#include <mutex>
#include <vector>

#include "KadroMsg.h"

class CObservableCallbackQueue {
public:
    CObservableCallbackQueue() = default;
    virtual ~CObservableCallbackQueue() = default;

    // 0 on success, -1 for a bad handle or one registered already.
    virtual int RegisterCallbackQueue(int queue, long param1, long param2, unsigned long id);
    // 0 when it was registered, -1 otherwise.
    virtual int UnregisterCallbackQueue(int queue, unsigned long id);
    virtual void DeleteObserversWithCallbackQueue();
    virtual int CountObserversWithCallbackQueue(unsigned long id);
    virtual bool AlreadyRegisteredWithCallbackQueue(int queue, unsigned long id);
    // Number of queues that took the message.
    virtual int NotifyObserversWithCallbackQueue(CKadroMsg* msg);

private:
    struct Observer {
        int queue;
        unsigned long id;
    };
    std::mutex m_lock;
    std::vector<Observer> m_observers;
};
