#include "vyrtest/private_bus.h"

#include <cstdio>
#include <cstdlib>

#include "vyrhost/atomic_file.h"

namespace vyrtest {
namespace {

// Everyone may own, send, receive and eavesdrop: the bus belongs to one test.
std::string busConfig(const std::string& socket) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path=" +
           socket +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n"
           "    <allow own=\"*\"/>\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow receive_sender=\"*\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

void saveEnv(const char* name, std::string* old, bool* had) {
    const char* value = std::getenv(name);
    *had = value != nullptr;
    if (value != nullptr) {
        *old = value;
    }
}

void restoreEnv(const char* name, const std::string& old, bool had) {
    if (had) {
        ::setenv(name, old.c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

}  // namespace

PrivateBus::~PrivateBus() {
    stop();
}

bool PrivateBus::start(int timeoutMs) {
    if (m_started) {
        return true;
    }
    m_dir.reset(new TempDir());
    std::string config = m_dir->dir() + "/bus.conf";
    if (vyrhost::writeFileAtomic(config, busConfig(m_dir->dir() + "/bus.sock")) != 0) {
        std::fprintf(stderr, "PrivateBus: cannot write %s\n", config.c_str());
        return false;
    }
    if (!m_daemon.start({"dbus-daemon", "--config-file=" + config, "--print-address", "--nofork"})) {
        std::fprintf(stderr, "PrivateBus: cannot start dbus-daemon\n");
        return false;
    }
    if (!m_daemon.waitForOutput("\n", timeoutMs)) {
        std::fprintf(stderr, "PrivateBus: no address from dbus-daemon: %s\n", m_daemon.output().c_str());
        m_daemon.stop(2000);
        return false;
    }
    std::string out = m_daemon.output();
    size_t start = out.find("unix:");
    size_t end = out.find('\n', start);
    if (start == std::string::npos || end == std::string::npos) {
        std::fprintf(stderr, "PrivateBus: unexpected output: %s\n", out.c_str());
        m_daemon.stop(2000);
        return false;
    }
    m_address = out.substr(start, end - start);
    saveEnv("DBUS_SYSTEM_BUS_ADDRESS", &m_oldSystem, &m_hadSystem);
    saveEnv("DBUS_SESSION_BUS_ADDRESS", &m_oldSession, &m_hadSession);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    m_started = true;
    return true;
}

void PrivateBus::stop() {
    if (!m_started) {
        return;
    }
    m_started = false;
    m_daemon.stop(5000);
    restoreEnv("DBUS_SYSTEM_BUS_ADDRESS", m_oldSystem, m_hadSystem);
    restoreEnv("DBUS_SESSION_BUS_ADDRESS", m_oldSession, m_hadSession);
    m_dir.reset();
}

}  // namespace vyrtest
