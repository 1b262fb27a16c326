#pragma once
// Runs outside programs by argument vector, never through a shell, so no
// caller text can turn into a command. Tests install a hook to record the
// calls instead of running them.
#include <functional>
#include <string>
#include <vector>

namespace vyrhost {

struct RunOptions {
    bool wait = true;                   // false: start in the background and return 0
    std::vector<std::string> extraEnv;  // "KEY=value" entries added to the environment
    std::string* output = nullptr;      // when set, stdout (and stderr, see below) is captured here
    bool captureStderr = true;          // false: stderr stays this process's own
    int timeoutMs = -1;                 // with wait: kill the child after this long (-1: none)
};

// Exit status of the program (0..255), 128+signal when killed, -1 when it could not start.
int runProgram(const std::vector<std::string>& argv, const RunOptions& options = RunOptions());

using RunHook = std::function<int(const std::vector<std::string>& argv, const RunOptions& options)>;
// Replaces real execution; an empty function restores it.
void setRunHook(RunHook hook);

}  // namespace vyrhost
