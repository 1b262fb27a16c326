#pragma once
// A message of the framework: a signal id and an optional payload block.
// The payload is a malloc'd block; whoever holds the message last frees it
// with FreeSignal(). Posting hands the payload to the queue in every case:
// a refused post frees it at once, so the poster never frees after posting.
#include <cstdint>

// Result of the framework's calls: DONE (0) on success.
enum EKadroResult {
    DONE = 0,
    KADRO_ERR_QUEUE_FULL = -1,
    KADRO_ERR_NO_QUEUE = -2,
    KADRO_ERR_BAD_PARAM = -3,
};

class CKadroMsg {
public:
    CKadroMsg() = default;
    explicit CKadroMsg(int signalId) : m_signal(signalId) {}

    void SetSignalName(int signalId) { m_signal = signalId; }
    int GetSignalName() const { return m_signal; }

    // Attaches a malloc'd block; the message does not copy it.
    void SetSignalPtr(void* data, unsigned int len) {
        m_data = data;
        m_len = len;
    }
    void* GetSignalPtr() const { return m_data; }
    unsigned int GetSignalLen() const { return m_len; }

    // Frees the payload (free()) and forgets it; harmless when there is none.
    void FreeSignal();
    // Forgets the payload without freeing it (the holder passed it on).
    void ReleaseSignal() {
        m_data = nullptr;
        m_len = 0;
    }

    // Set by the time-out server: which timer run posted this message.
    void SetTimerStamp(const void* timer, uint64_t run) {
        m_timer = timer;
        m_timerRun = run;
    }
    const void* GetTimer() const { return m_timer; }
    uint64_t GetTimerRun() const { return m_timerRun; }

private:
    int m_signal = 0;
    void* m_data = nullptr;
    unsigned int m_len = 0;
    const void* m_timer = nullptr;
    uint64_t m_timerRun = 0;
};

// Posts a copy of `msg` to the queue with `handle` (payload handed over as
// above). DONE, KADRO_ERR_QUEUE_FULL or KADRO_ERR_NO_QUEUE.
int KadroPostToQueue(int handle, CKadroMsg* msg);
