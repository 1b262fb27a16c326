#pragma once
// A TV base server in another process (program tvbase_server) with a reply
// script, and the requests it saw. Start it before the first call of the
// client in a test process: the client looks the service up once.
#include <stdint.h>

#include <string>
#include <vector>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace vyrtest {

// One request as the server saw it.
struct TvRequest {
    uint32_t cmd = 0;
    std::vector<uint8_t> bytes;  // everything after the command code
    // The command code, then the bytes as little-endian int32 words (a
    // partial tail is left out).
    std::vector<int32_t> words() const;
    // Everything after the code in hex, two digits a byte.
    std::string hex() const;
};

class TvBaseServer {
public:
    // script: lines "<cmd> <item>..." (items: int32 words, s:<text> C strings,
    // d:<number> doubles, or "short"). Waits until the server is ready.
    explicit TvBaseServer(const std::string& script = "");
    bool ready() const { return m_ready; }
    // Replaces the reply of one command; returns once the server has it.
    bool reply(uint32_t cmd, const std::string& items);
    // The next request after the last one taken (cmd 0 when none arrives).
    TvRequest next();
    // True when the server saw no request since the last one taken.
    bool idle();
    // Sends a stdin line ("event ...", "exit") and waits for its answer, or
    // for nothing after "exit".
    bool send(const std::string& line);
    ChildProcess& proc() { return m_proc; }

private:
    // Waits for the answer of the k-th stdin line; returns its request count.
    int ack();

    TempDir m_dir;
    ChildProcess m_proc;
    bool m_ready = false;
    int m_taken = 0;
    int m_sent = 0;
};

// Little-endian int32 words as hex, the way TvRequest::hex() shows them.
std::string tvHexWords(const std::vector<uint32_t>& words);

}  // namespace vyrtest
