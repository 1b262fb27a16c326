#include "MsgQueue.h"

#include <map>

CMsgQueue::~CMsgQueue() {
    Clear();
}

int CMsgQueue::Post(CKadroMsg* msg) {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        if (!m_closed && m_msgs.size() < m_depth) {
            m_msgs.push_back(*msg);
            msg->ReleaseSignal();
            m_cond.notify_one();
            return DONE;
        }
    }
    msg->FreeSignal();
    return KADRO_ERR_QUEUE_FULL;
}

bool CMsgQueue::Take(CKadroMsg* out) {
    std::unique_lock<std::mutex> lk(m_lock);
    m_cond.wait(lk, [this] { return m_closed || !m_msgs.empty(); });
    if (m_msgs.empty()) {
        return false;
    }
    *out = m_msgs.front();
    m_msgs.pop_front();
    return true;
}

void CMsgQueue::Close() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_closed = true;
    m_cond.notify_all();
}

void CMsgQueue::Clear() {
    std::deque<CKadroMsg> old;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        old.swap(m_msgs);
    }
    for (CKadroMsg& m : old) {
        m.FreeSignal();
    }
}

unsigned int CMsgQueue::Count() {
    std::lock_guard<std::mutex> lk(m_lock);
    return static_cast<unsigned int>(m_msgs.size());
}

namespace {
std::mutex g_regLock;
std::map<int, std::shared_ptr<CMsgQueue>>& registry() {
    static auto* r = new std::map<int, std::shared_ptr<CMsgQueue>>();  // outlives static destructors
    return *r;
}
int g_nextHandle = 1;
}  // namespace

int KadroRegisterQueue(const std::shared_ptr<CMsgQueue>& queue) {
    std::lock_guard<std::mutex> lk(g_regLock);
    for (const auto& kv : registry()) {
        if (kv.second->Name() == queue->Name()) {
            return KADRO_ERR_BAD_PARAM;
        }
    }
    int h = g_nextHandle++;
    registry()[h] = queue;
    return h;
}

void KadroUnregisterQueue(int handle) {
    std::shared_ptr<CMsgQueue> q;
    {
        std::lock_guard<std::mutex> lk(g_regLock);
        auto it = registry().find(handle);
        if (it == registry().end()) {
            return;
        }
        q = it->second;
        registry().erase(it);
    }
    q->Close();
}

std::shared_ptr<CMsgQueue> KadroFindQueue(int handle) {
    std::lock_guard<std::mutex> lk(g_regLock);
    auto it = registry().find(handle);
    return it == registry().end() ? nullptr : it->second;
}

int KadroPostToQueue(int handle, CKadroMsg* msg) {
    if (msg == nullptr) {
        return KADRO_ERR_BAD_PARAM;
    }
    std::shared_ptr<CMsgQueue> q = KadroFindQueue(handle);
    if (!q) {
        msg->FreeSignal();
        return KADRO_ERR_NO_QUEUE;
    }
    return q->Post(msg);
}
