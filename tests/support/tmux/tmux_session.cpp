#include "vyrtest/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "vyrhost/program_runner.h"
#include "vyrtest/wait.h"

namespace vyrtest {

TmuxSession::TmuxSession() : m_socket(m_dir.dir() + "/tmux.sock") {}

TmuxSession::~TmuxSession() {
    if (m_started) {
        tmux({"kill-server"});
    }
}

bool TmuxSession::available() {
    return ::access("/usr/bin/tmux", X_OK) == 0;
}

int TmuxSession::tmux(std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), {"tmux", "-S", m_socket, "-f", "/dev/null"});
    vyrhost::RunOptions opts;
    opts.output = out;
    opts.timeoutMs = 20000;
    return vyrhost::runProgram(args, opts);
}

bool TmuxSession::start() {
    m_started = true;
    return tmux({"new-session", "-d", "-x", "120", "-y", "40", "-s", "dbg", "env", "TERM=xterm", "PS1=sh> ",
                 "bash", "--norc", "--noprofile", "-i"}) == 0;
}

bool TmuxSession::keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "dbg"};
    args.insert(args.end(), keys.begin(), keys.end());
    return tmux(args) == 0;
}

bool TmuxSession::line(const std::string& text) {
    return tmux({"send-keys", "-t", "dbg", "-l", text}) == 0 && keys({"Enter"});
}

bool TmuxSession::closeWindow() {
    return tmux({"kill-window", "-t", "dbg"}) == 0;
}

std::string TmuxSession::screen() {
    std::string out;
    tmux({"capture-pane", "-p", "-t", "dbg"}, &out);
    return out;
}

bool TmuxSession::waitFor(const std::string& needle, std::string* last, int timeoutMs) {
    // A terminal screen has no change notice: it is read again until the text shows.
    const long long deadline = vyrtest::nowMs() + timeoutMs;
    std::string text;
    do {
        text = screen();
        if (text.find(needle) != std::string::npos) {
            if (last) {
                *last = text;
            }
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (vyrtest::nowMs() < deadline);
    if (last) {
        *last = text;
    }
    return false;
}

}  // namespace vyrtest
