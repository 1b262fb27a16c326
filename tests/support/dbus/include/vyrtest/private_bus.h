#pragma once
// A private dbus-daemon for one test: its own socket in a temporary folder,
// announced to the test through DBUS_SYSTEM_BUS_ADDRESS and
// DBUS_SESSION_BUS_ADDRESS (both buses are this one daemon). The daemon is
// stopped and its folder removed when the object goes; the variables return to
// what they were.
#include <memory>
#include <string>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace vyrtest {

class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the daemon and waits for its address; false (with a message on
    // stderr) when it does not come up.
    bool start(int timeoutMs = 20000);
    void stop();
    const std::string& address() const { return m_address; }

private:
    std::unique_ptr<TempDir> m_dir;
    ChildProcess m_daemon;
    std::string m_address;
    bool m_started = false;
    std::string m_oldSystem, m_oldSession;
    bool m_hadSystem = false, m_hadSession = false;
};

}  // namespace vyrtest
