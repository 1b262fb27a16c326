#include "npt_thread.h"

NPT_Thread::~NPT_Thread() {
    // A derived object has waited already; this only catches a thread left behind.
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
        } else {
            m_thread.join();
        }
    }
}

NPT_Result NPT_Thread::Start() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_started) {
        return NPT_ERROR_INVALID_STATE;
    }
    m_started = true;
    m_thread = std::thread([this] { Run(); });
    return NPT_SUCCESS;
}

NPT_Result NPT_Thread::Wait() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_thread.joinable()) {
        return NPT_SUCCESS;
    }
    if (m_thread.get_id() == std::this_thread::get_id()) {
        return NPT_ERROR_INVALID_STATE;
    }
    m_thread.join();
    return NPT_SUCCESS;
}
