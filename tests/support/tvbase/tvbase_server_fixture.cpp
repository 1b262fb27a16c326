#include "vyrtest/tvbase_server.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vyrtest {

std::vector<int32_t> TvRequest::words() const {
    std::vector<int32_t> w{static_cast<int32_t>(cmd)};
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        w.push_back(static_cast<int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                         (static_cast<uint32_t>(bytes[i + 3]) << 24)));
    }
    return w;
}

std::string TvRequest::hex() const {
    std::string s;
    for (uint8_t b : bytes) {
        char h[3];
        std::snprintf(h, sizeof h, "%02x", b);
        s += h;
    }
    return s;
}

std::string tvHexWords(const std::vector<uint32_t>& words) {
    TvRequest r;
    for (uint32_t w : words) {
        for (int i = 0; i < 4; ++i) {
            r.bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    return r.hex();
}

TvBaseServer::TvBaseServer(const std::string& script) {
    std::string path = m_dir.dir() + "/script";
    std::ofstream(path) << script;
    m_ready = m_proc.start({builtProgram("tvbase_server"), path}, {}, true, true) &&
              m_proc.waitForOutput("ready pid=");
}

bool TvBaseServer::reply(uint32_t cmd, const std::string& items) {
    char head[32];
    std::snprintf(head, sizeof head, "reply 0x%x ", cmd);
    return send(head + items);
}

TvRequest TvBaseServer::next() {
    TvRequest r;
    std::string tail = " #" + std::to_string(m_taken + 1) + "\n";
    if (!m_proc.waitForOutput(tail)) {
        return r;
    }
    ++m_taken;
    const std::string& out = m_proc.output();
    size_t end = out.find(tail);
    size_t start = out.rfind("req ", end);
    std::string line = out.substr(start, end - start);
    r.cmd = static_cast<uint32_t>(std::strtoul(line.c_str() + 4, nullptr, 16));
    std::string hex = line.substr(line.find("bytes=") + 6);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        r.bytes.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    }
    return r;
}

bool TvBaseServer::idle() {
    if (!m_proc.writeStdin("ping\n")) {
        return false;
    }
    ++m_sent;
    return ack() == m_taken;
}

bool TvBaseServer::send(const std::string& line) {
    if (!m_proc.writeStdin(line + "\n")) {
        return false;
    }
    if (line == "exit") {
        return true;
    }
    ++m_sent;
    return ack() >= 0;
}

int TvBaseServer::ack() {
    std::string tail = " ack" + std::to_string(m_sent) + "\n";
    if (!m_proc.waitForOutput(tail)) {
        return -1;
    }
    const std::string& out = m_proc.output();
    size_t start = out.rfind("requests=", out.find(tail));
    return std::atoi(out.c_str() + start + 9);
}

}  // namespace vyrtest
