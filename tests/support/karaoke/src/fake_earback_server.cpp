#include "vyrtest/fake_earback_server.h"

#include <sstream>

namespace vyrtest {

bool FakeEarBackServer::start(uint32_t token, int uid) {
    std::vector<std::string> argv = {builtProgram("fake_earback_server"), "--token", std::to_string(token)};
    if (uid >= 0) {
        argv.push_back("--uid");
        argv.push_back(std::to_string(uid));
    }
    m_commands = 0;
    return m_child.start(argv, {}, true, true) &&
           m_child.waitForOutput("ready " + std::to_string(token) + "\n");
}

bool FakeEarBackServer::command(const std::string& line) {
    if (!m_child.writeStdin(line + "\n")) {
        return false;
    }
    return m_child.waitForOutput("done " + std::to_string(++m_commands) + "\n");
}

bool FakeEarBackServer::restart(uint32_t token) {
    return command("restart " + std::to_string(token));
}

bool FakeEarBackServer::sendToken() {
    return command("token");
}

bool FakeEarBackServer::sendRaw(const std::string& text) {
    return command("raw " + text);
}

bool FakeEarBackServer::closeAfterFrames(int count) {
    return command("close-after " + std::to_string(count));
}

bool FakeEarBackServer::waitConnected(int n) {
    return m_child.waitForOutput("connected " + std::to_string(n) + "\n");
}

bool FakeEarBackServer::waitClosed(int n) {
    return m_child.waitForOutput("closed " + std::to_string(n) + "\n");
}

bool FakeEarBackServer::waitFrames(int n) {
    return m_child.waitForOutput("frame " + std::to_string(n) + " conn ");
}

bool FakeEarBackServer::sawConnection(int n) {
    return m_child.output().find("connected " + std::to_string(n) + "\n") != std::string::npos;
}

std::vector<EarBackFrame> FakeEarBackServer::frames() {
    std::vector<EarBackFrame> out;
    std::istringstream lines(m_child.output());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, conn, cat, sub;
        EarBackFrame f;
        int index;
        if (words >> kind >> index >> conn >> f.connection >> cat >> f.category >> sub >> f.sub &&
            kind == "frame") {
            words.get();  // the space before the payload
            std::getline(words, f.payload);
            out.push_back(f);
        }
    }
    return out;
}

int FakeEarBackServer::badFrames() {
    int count = 0;
    std::istringstream lines(m_child.output());
    std::string line;
    while (std::getline(lines, line)) {
        count += line.compare(0, 4, "bad ") == 0 ? 1 : 0;
    }
    return count;
}

}  // namespace vyrtest
