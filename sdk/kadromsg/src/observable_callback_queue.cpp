#include "ObservableCallbackQueue.h"

#include <cstdlib>
#include <cstring>

int CObservableCallbackQueue::RegisterCallbackQueue(int queue, long, long, unsigned long id) {
    if (queue <= 0) {
        return -1;
    }
    std::lock_guard<std::mutex> lk(m_lock);
    for (const Observer& o : m_observers) {
        if (o.queue == queue && o.id == id) {
            return -1;
        }
    }
    m_observers.push_back({queue, id});
    return 0;
}

int CObservableCallbackQueue::UnregisterCallbackQueue(int queue, unsigned long id) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if (it->queue == queue && it->id == id) {
            m_observers.erase(it);
            return 0;
        }
    }
    return -1;
}

void CObservableCallbackQueue::DeleteObserversWithCallbackQueue() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_observers.clear();
}

int CObservableCallbackQueue::CountObserversWithCallbackQueue(unsigned long id) {
    std::lock_guard<std::mutex> lk(m_lock);
    int n = 0;
    for (const Observer& o : m_observers) {
        n += o.id == id ? 1 : 0;
    }
    return n;
}

bool CObservableCallbackQueue::AlreadyRegisteredWithCallbackQueue(int queue, unsigned long id) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (const Observer& o : m_observers) {
        if (o.queue == queue && o.id == id) {
            return true;
        }
    }
    return false;
}

int CObservableCallbackQueue::NotifyObserversWithCallbackQueue(CKadroMsg* msg) {
    if (msg == nullptr) {
        return 0;
    }
    std::vector<Observer> observers;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        observers = m_observers;
    }
    int taken = 0;
    for (const Observer& o : observers) {
        CKadroMsg copy(msg->GetSignalName());
        if (msg->GetSignalPtr() != nullptr && msg->GetSignalLen() > 0) {
            void* data = std::malloc(msg->GetSignalLen());
            if (data == nullptr) {
                continue;
            }
            std::memcpy(data, msg->GetSignalPtr(), msg->GetSignalLen());
            copy.SetSignalPtr(data, msg->GetSignalLen());
        }
        if (KadroPostToQueue(o.queue, &copy) == DONE) {
            ++taken;
        }
    }
    return taken;
}
