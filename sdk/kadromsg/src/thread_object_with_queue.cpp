#include "ThreadObject.h"

#include "MsgQueue.h"

CThreadObjectWithQueue::~CThreadObjectWithQueue() {
    StopThreadAndWait();
    if (m_handle > 0) {
        KadroUnregisterQueue(m_handle);
    }
}

int CThreadObjectWithQueue::Init(const char* name, unsigned int depth, int /*flags*/, bool /*nonBlocking*/) {
    if (name == nullptr || depth == 0 || m_queue) {
        return KADRO_ERR_BAD_PARAM;
    }
    auto queue = std::make_shared<CMsgQueue>(name, depth);
    int handle = KadroRegisterQueue(queue);
    if (handle <= 0) {
        return KADRO_ERR_BAD_PARAM;
    }
    m_queue = queue;
    m_handle = handle;
    return 0;
}

int CThreadObjectWithQueue::StartThread(const char* name, int priority, int stackSize) {
    if (!m_queue) {
        return -1;
    }
    return CThreadObject::StartThread(name, priority, stackSize);
}

void CThreadObjectWithQueue::ThreadWorkFunction() {
    BeforeProcessingMsgs();
    ReadMsgsFromBlockingQueue();
}

void CThreadObjectWithQueue::ReadMsgsFromBlockingQueue() {
    CKadroMsg msg;
    while (!IsStopRequested() && m_queue->Take(&msg)) {
        if (IsStopRequested()) {
            msg.FreeSignal();
            break;
        }
        ProcessKadroMsg(&msg);
        ++m_processed;
    }
}

int CThreadObjectWithQueue::SendCmd(CKadroMsg* msg) {
    if (msg == nullptr) {
        return KADRO_ERR_BAD_PARAM;
    }
    if (!m_queue) {
        msg->FreeSignal();
        return KADRO_ERR_NO_QUEUE;
    }
    return m_queue->Post(msg);
}

void CThreadObjectWithQueue::ClearQueue() {
    if (m_queue) {
        m_queue->Clear();
    }
}

int CThreadObjectWithQueue::GetNrOfMsgsInQueue() {
    return m_queue ? static_cast<int>(m_queue->Count()) : 0;
}

void CThreadObjectWithQueue::WakeThread() {
    if (m_queue) {
        m_queue->Close();
    }
}
