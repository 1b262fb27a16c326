#pragma once
// What the shell tests share: a device root with a catalogue, the test TV
// server behind the mailbox with scripted replies, and the shell program.
#include <string>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace dbgtest {

const char* const kMods =
    "# debug modules\n"
    "[system]\n"
    "command = system\n"
    "instruction = 0x8040\n"
    "description = system settings\n"
    "\n"
    "[picture]\n"
    "command = picture\n"
    "instruction = 0x8001\n"
    "description = picture quality\n";

const char* const kCmds =
    "[gdser]\n"
    "command = gdser\n"
    "belong module = system\n"
    "instruction = 0x804A\n"
    "description = debug data support\n"
    "\n"
    "[getpq]\n"
    "command = getpq\n"
    "belong module = picture\n"
    "instruction = 0x10\n"
    "para format = d\n"
    "print format = dd\n"
    "print tags = min:,max:\n"
    "description = read the pq range\n"
    "\n"
    "[setreg]\n"
    "command = setreg\n"
    "belong module = picture\n"
    "instruction = 0x11\n"
    "para format = A\n"
    "print format = d\n"
    "print tags = ret:\n"
    "description = write registers\n"
    "\n"
    "[getbad]\n"
    "command = getbad\n"
    "belong module = picture\n"
    "instruction = 0x12\n"
    "print format = d\n"
    "print tags = v:\n";

// Replies of the test TV server; `support` is what the start-up probe learns.
inline std::string script(int support) {
    return "804a i:0 i:" + std::to_string(support) +
           "\n"
           "10 i:0 i:1 i:2 i:3 i:4\n"
           "11 i:0 i:0\n"
           "12 i:5\n";
}

struct ShellRoot {
    explicit ShellRoot(int support = 0, const char* mods = kMods, const char* cmds = kCmds) {
        if (mods != nullptr) {
            root.write("/factory/atv/dbg/mods.conf", mods);
        }
        if (cmds != nullptr) {
            root.write("/factory/atv/dbg/cmds.conf", cmds);
        }
        root.mkdir("/atv");
        scriptPath = root.write("/test/tvserver.script", script(support));
    }
    // Starts the test TV server and waits until it has mapped the mailbox.
    bool startTvServer() {
        return tvserver.start({vyrtest::builtProgram("fake_tvserver"), scriptPath}) &&
               tvserver.waitForOutput("ready\n", 20000);
    }
    vyrtest::TempRoot root;
    std::string scriptPath;
    vyrtest::ChildProcess tvserver;
};

// Runs the shell to its end on `input`; returns its exit status.
inline int runShell(const std::string& input, std::string* output) {
    vyrtest::ChildProcess shell;
    if (!shell.start({vyrtest::builtProgram("tvdbgshell")}, {}, true, true)) {
        return -1;
    }
    shell.writeStdin(input);
    shell.closeStdin();
    int rc = shell.wait(60000);
    *output = shell.output();
    return rc;
}

}  // namespace dbgtest
