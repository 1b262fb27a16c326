#include "vyrtest/dbus_mock.h"

#include <csignal>
#include <cstdio>

#include "vyrtest/bus_peer.h"

namespace vyrtest {

DbusMock::~DbusMock() {
    if (m_process) {
        m_process->stop(5000);
    }
}

bool DbusMock::start(const std::string& templateName, const std::string& busName, int timeoutMs) {
    if (m_process) {
        return false;
    }
    m_dir.reset(new TempDir());
    m_busName = busName;
    m_process.reset(new ChildProcess());
    // The python3 first on PATH may lack the dbus module: use the system one.
    if (!m_process->start({"/usr/bin/python3", "-m", "dbusmock", "--system", "-t", templateName, "-l",
                           m_dir->dir() + "/calls.log"})) {
        std::fprintf(stderr, "DbusMock: cannot start python3-dbusmock\n");
        m_process.reset();
        return false;
    }
    BusPeer peer;
    if (!peer.connect() || !peer.waitForName(busName, true, timeoutMs)) {
        std::fprintf(stderr, "DbusMock: %s did not appear: %s\n", busName.c_str(),
                     m_process->output().c_str());
        m_process->stop(2000);
        m_process.reset();
        return false;
    }
    return true;
}

bool DbusMock::stop(bool abrupt, int timeoutMs) {
    if (!m_process) {
        return true;
    }
    BusPeer peer;
    bool connected = peer.connect();
    if (abrupt) {
        m_process->kill(SIGKILL);
        m_process->wait(timeoutMs);
    } else {
        m_process->stop(timeoutMs);
    }
    m_process.reset();
    return connected && peer.waitForName(m_busName, false, timeoutMs);
}

}  // namespace vyrtest
