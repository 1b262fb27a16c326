#pragma once
// The shared memory mailbox to the TV server: a 4096-byte file the server maps
// shared, with a flags word (bit 0 request pending, bit 1 reply ready), a
// payload length and up to 4088 payload bytes. This side reads and writes it
// through its descriptor (the same pages), so a file another process truncates
// is an error, never a SIGBUS.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vyrhost/unique_fd.h"

class VyrMailbox {
public:
    static const size_t kSize = 4096;
    static const size_t kPayloadOffset = 8;
    static const size_t kMaxPayload = kSize - kPayloadOffset;
    static const uint32_t kRequestPending = 1u;
    static const uint32_t kReplyReady = 2u;
    // How long a request waits for the TV server before it counts as absent.
    static const unsigned kAnswerMs = 5000;

    VyrMailbox() = default;
    ~VyrMailbox();
    VyrMailbox(const VyrMailbox&) = delete;
    VyrMailbox& operator=(const VyrMailbox&) = delete;

    // Opens (creating it owner-only) the device file `path` under the root
    // prefix. 0; -1 when the file cannot be opened or is not a regular file
    // of ours; -2 when it cannot be sized. errno tells why.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return m_fd.valid(); }

    // Posts a request and waits, re-reading the header every `pollMs`, until the
    // server marks the reply ready. -1 for a request or reply above kMaxPayload,
    // or a mailbox file shrunk under us; -2 when no reply came within `timeoutMs`.
    int exchange(const uint8_t* request, size_t len, std::vector<uint8_t>* reply, unsigned pollMs = 100,
                 unsigned timeoutMs = kAnswerMs);

private:
    bool readWord(size_t offset, uint32_t* value);
    bool writeAt(size_t offset, const void* data, size_t len);
    vyrhost::UniqueFd m_fd;
};
