#pragma once
// Starts the binder_peer helper and waits for its announcement line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vyrtest/process.h"

namespace vyrtest {

class PeerProcess {
public:
    // Starts `binder_peer mode name` and waits for `ready` in its output.
    bool start(const std::string& mode, const std::string& name, const std::string& ready,
               bool withStdin = false) {
        if (!m_proc.start({builtProgram("binder_peer"), mode, name}, {}, true, withStdin)) {
            return false;
        }
        bool ok = m_proc.waitForOutput(ready, 20000);
        EXPECT_TRUE(ok) << m_proc.output();
        return ok;
    }
    // SIGKILL and reap: when this returns the process and its sockets are gone.
    void killNow() {
        m_proc.kill(SIGKILL);
        m_proc.wait(20000);
    }
    ChildProcess& proc() { return m_proc; }

private:
    ChildProcess m_proc;
};

}  // namespace vyrtest
