#pragma once
// A fake of the karaoke HAL server, run as its own program
// (fake_earback_server, built beside the tests), and the test's handle on it.
// The program binds the abstract name of the engine's socket setting (taken
// from the environment it inherits), sends {"token": N} to every client it
// accepts, and checks and reports every frame it reads.
//
// Commands, one a line on its stdin, each answered "done <n>" (n counts them):
//   token          sends the token message again on every connection
//   raw TEXT       sends TEXT as it is on every connection
//   restart N      closes every connection and the listener, listens again with token N
//   close-after K  closes the open connections once each delivered K more frames
// Reports on stdout: "ready N", "connected C", "closed C",
// "frame I conn C cat X sub Y PAYLOAD", "bad conn C REASON" (C counts
// connections from 1, I frames from 1).
#include <cstdint>
#include <string>
#include <vector>

#include "vyrtest/process.h"

namespace vyrtest {

struct EarBackFrame {
    int connection;
    int category;
    int sub;
    std::string payload;
};

class FakeEarBackServer {
public:
    // Starts the program with `token`, under `uid` when >= 0 (needs root), and
    // waits until it listens.
    bool start(uint32_t token, int uid = -1);
    bool restart(uint32_t token);
    bool sendToken();
    bool sendRaw(const std::string& text);
    bool closeAfterFrames(int count);

    // Wait for the n-th connection accepted, closed, or frame read.
    bool waitConnected(int n);
    bool waitClosed(int n);
    bool waitFrames(int n);

    // Every frame read so far, in order, and the count of bad ones.
    std::vector<EarBackFrame> frames();
    int badFrames();
    // True when `n` connections were accepted so far.
    bool sawConnection(int n);

    ChildProcess& process() { return m_child; }

private:
    bool command(const std::string& line);

    ChildProcess m_child;
    int m_commands = 0;
};

}  // namespace vyrtest
