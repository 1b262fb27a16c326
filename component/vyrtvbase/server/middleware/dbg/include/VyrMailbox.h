#pragma once
// The shared memory mailbox to the TV server: a 4096-byte file mapped shared,
// with a flags word (bit 0 request pending, bit 1 reply ready), a payload
// length and up to 4088 payload bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VyrMailbox {
public:
    static const size_t kSize = 4096;
    static const size_t kPayloadOffset = 8;
    static const size_t kMaxPayload = kSize - kPayloadOffset;
    static const uint32_t kRequestPending = 1u;
    static const uint32_t kReplyReady = 2u;

    VyrMailbox() = default;
    ~VyrMailbox();
    VyrMailbox(const VyrMailbox&) = delete;
    VyrMailbox& operator=(const VyrMailbox&) = delete;

    // Opens (creating it owner-only) and maps the device file `path` under the
    // root prefix. 0; -1 when the file cannot be opened or is not a regular file
    // of ours; -2 when it cannot be sized or mapped. errno tells why.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return m_map != nullptr; }

    // Posts a request and waits, re-reading the header every `pollMs`, until the
    // server marks the reply ready. -1 for a request or reply above kMaxPayload.
    int exchange(const uint8_t* request, size_t len, std::vector<uint8_t>* reply, unsigned pollMs = 100);

private:
    uint8_t* m_map = nullptr;
};
