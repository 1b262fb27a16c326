#pragma once
// A python3-dbusmock service on the test's private bus (the system bus address
// points at it), started from a template and stopped by its pid.
#include <memory>
#include <string>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace vyrtest {

class DbusMock {
public:
    DbusMock() = default;
    ~DbusMock();
    DbusMock(const DbusMock&) = delete;
    DbusMock& operator=(const DbusMock&) = delete;

    // Starts `/usr/bin/python3 -m dbusmock --system -t <template>` and waits
    // until `busName` is owned on the bus.
    bool start(const std::string& templateName, const std::string& busName, int timeoutMs = 30000);
    // Kills the mock (SIGKILL when `abrupt`) and waits until its name is gone.
    bool stop(bool abrupt = false, int timeoutMs = 20000);
    bool running() const { return m_process != nullptr; }

private:
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<ChildProcess> m_process;
    std::string m_busName;
};

}  // namespace vyrtest
