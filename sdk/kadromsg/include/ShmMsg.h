#pragma once
// Blocks of data handed between processes through a shared-memory segment.
// The segment is a file in the private runtime directory (sub-folder "shm"),
// named after the segment name without its leading '/'; two FIFOs beside it
// carry "a block is ready" and "the block was taken". One block at a time:
//   [u32 committed][u32 reserved][SShmMsgDataHead][u32 length][length bytes]
// committed counts the bytes from the head on. The receiver copies the block
// out before it checks it, so a writer changing the segment meanwhile cannot
// make it read past what it copied.
#include <stdint.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vyrhost/unique_fd.h"

enum EShmMsgDataType {
    MW3TH_SECTION_BLOCK = 0,
    MW3TH_TS_BLOCK = 1,
    MW3TH_PES_BLOCK = 2,
    MW3TH_ES_BLOCK = 3,
    EWBS_PES_BLOCK = 4,
    SUB_PES_BLOCK = 5,
    TELEX_PES_BLOCK = 6,
    CC_ARIB_BLOCK = 7,
    CC_608_BLOCK = 8,
    CC_708_BLOCK = 9,
    OTHER_BLOCK = 10,
};

struct SFilterDataHead {
    uint32_t handle;
    uint16_t pid;
};

struct SOtherHead {
    uint32_t handle;
    uint32_t reserved1;
    uint32_t reserved2;
};

struct SShmMsgDataHead {
    EShmMsgDataType enType;
    union {
        SFilterDataHead filter;
        SOtherHead other;
    };
};

typedef void (*ShmDataArrivedCallback)(SShmMsgDataHead head, unsigned char* buffer, unsigned int length,
                                       void* user);

// Bytes before the head: the committed count and a reserved word.
constexpr unsigned int kShmControlBytes = 8;

// Path of the segment file for `name` (FIFOs: path + ".ready", path + ".taken");
// false with a reason when the name or the runtime directory is unusable.
bool ShmSegmentPath(const char* name, std::string* path, std::string* error);

class CShmMsgDst {
public:
    CShmMsgDst() = default;
    ~CShmMsgDst();
    CShmMsgDst(const CShmMsgDst&) = delete;
    CShmMsgDst& operator=(const CShmMsgDst&) = delete;

    // Creates the segment of `size` bytes and its FIFOs and starts the
    // receiving thread; 0, or -1 with a trace.
    int Init(const char* name, unsigned int size, int flags);
    // Blocks go to fn(head, bytes, length, user) on the receiving thread;
    // without a callback they are dropped.
    void setDataArrivedCallback(ShmDataArrivedCallback fn, void* user);
    // Stops and joins the receiving thread, then removes the segment: no
    // callback runs once this returns.
    void DeInit();

private:
    void Run();
    void Deliver();

    std::mutex m_lock;
    ShmDataArrivedCallback m_callback = nullptr;
    void* m_user = nullptr;
    std::string m_path;
    unsigned int m_size = 0;
    uint8_t* m_map = nullptr;
    vyrhost::UniqueFd m_ready;
    vyrhost::UniqueFd m_taken;
    vyrhost::UniqueFd m_wakeRead;
    vyrhost::UniqueFd m_wakeWrite;
    std::vector<uint8_t> m_copy;
    std::thread m_thread;
};

// The writer side: the process that produces blocks (the TV service; tests).
class CShmMsgSrc {
public:
    CShmMsgSrc() = default;
    ~CShmMsgSrc();
    CShmMsgSrc(const CShmMsgSrc&) = delete;
    CShmMsgSrc& operator=(const CShmMsgSrc&) = delete;

    // Opens the segment a receiver made; 0, or -1.
    int Init(const char* name);
    // Writes one block and waits (up to timeoutMs) until the receiver took it.
    bool Write(const SShmMsgDataHead& head, const void* data, unsigned int length, int timeoutMs = 10000);
    // Writes `bytes` (head, length word and data, cut to the segment) and
    // claims `committed` of them, then waits as Write does. Lets a writer
    // state lengths the bytes do not back.
    bool WriteRaw(const std::vector<uint8_t>& bytes, uint32_t committed, int timeoutMs = 10000);
    void DeInit();

private:
    unsigned int m_size = 0;
    uint8_t* m_map = nullptr;
    vyrhost::UniqueFd m_ready;
    vyrhost::UniqueFd m_taken;
};
