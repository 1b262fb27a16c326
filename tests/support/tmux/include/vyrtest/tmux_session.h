#pragma once
// A private tmux server with one fixed-size pane for driving a program as a
// person would: keys in with send-keys, the screen back with capture-pane.
#include <string>
#include <vector>

#include "vyrtest/temp_root.h"

namespace vyrtest {

class TmuxSession {
public:
    TmuxSession();
    ~TmuxSession();  // kills the server and everything in the pane

    static bool available();
    // Starts a plain interactive bash in the pane.
    bool start();
    // tmux send-keys with each argument as one key name or literal text.
    bool keys(const std::vector<std::string>& keys);
    // Types `text` literally and presses Enter.
    bool line(const std::string& text);
    std::string screen();
    // Closes the window, as a person closes the terminal: what runs in it
    // gets the terminal's hang-up.
    bool closeWindow();
    // Waits (bounded) until the screen contains `needle`; returns the last screen.
    bool waitFor(const std::string& needle, std::string* last = nullptr, int timeoutMs = 20000);

private:
    int tmux(std::vector<std::string> args, std::string* out = nullptr);
    vyrtest::TempDir m_dir;
    std::string m_socket;
    bool m_started = false;
};

}  // namespace vyrtest
