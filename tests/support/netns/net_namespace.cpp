#include "vyrtest/net_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>

#include "vyrhost/unique_fd.h"

namespace vyrtest {

NetNamespace::~NetNamespace() {
    stop();
}

bool NetNamespace::supported(std::string* reason) {
    if (::geteuid() != 0) {
        *reason = "needs root for network namespaces";
        return false;
    }
    std::string out;
    if (runToEnd({"unshare", "-n", "true"}, &out, 10000) != 0) {
        *reason = "unshare -n does not work here: " + out;
        return false;
    }
    return true;
}

bool NetNamespace::start() {
    if (!m_holder.start({"setpriv", "--pdeathsig", "KILL", "--", "unshare", "-n", "--", "sh", "-c",
                         "ip link set lo up && echo ready && exec sleep 86400"})) {
        std::fprintf(stderr, "NetNamespace: cannot start unshare\n");
        return false;
    }
    if (!m_holder.waitForOutput("ready", 10000)) {
        std::fprintf(stderr, "NetNamespace: holder did not come up: %s\n", m_holder.output().c_str());
        m_holder.stop(1000);
        return false;
    }
    return true;
}

void NetNamespace::stop() {
    if (m_holder.pid() > 0 && m_holder.running()) {
        m_holder.stop(2000);
    }
}

std::string NetNamespace::path() const {
    return "/proc/" + std::to_string(m_holder.pid()) + "/ns/net";
}

std::vector<std::string> NetNamespace::inside(const std::vector<std::string>& argv) const {
    // A test that dies takes what it started in the namespace along.
    std::vector<std::string> full = {"setpriv", "--pdeathsig",     "KILL", "--",
                                     "nsenter", "--net=" + path(), "--"};
    full.insert(full.end(), argv.begin(), argv.end());
    return full;
}

int NetNamespace::run(const std::vector<std::string>& argv, std::string* output, int timeoutMs) const {
    return runToEnd(inside(argv), output, timeoutMs);
}

bool NetNamespace::spawn(ChildProcess& child, const std::vector<std::string>& argv,
                         const std::vector<std::string>& env) const {
    return child.start(inside(argv), env);
}

bool NetNamespace::setUp(const VethEnd& end) const {
    std::string out;
    if (!end.mac.empty() && run({"ip", "link", "set", end.name, "address", end.mac}, &out) != 0) {
        std::fprintf(stderr, "NetNamespace: MAC of %s: %s\n", end.name.c_str(), out.c_str());
        return false;
    }
    if (!end.ipv4.empty() && run({"ip", "addr", "add", end.ipv4, "dev", end.name}, &out) != 0) {
        std::fprintf(stderr, "NetNamespace: address of %s: %s\n", end.name.c_str(), out.c_str());
        return false;
    }
    if (run({"ip", "link", "set", end.name, "up"}, &out) != 0) {
        std::fprintf(stderr, "NetNamespace: %s up: %s\n", end.name.c_str(), out.c_str());
        return false;
    }
    return true;
}

bool NetNamespace::addVeth(const VethEnd& local, const VethEnd& peer, const NetNamespace* other) {
    std::string out;
    if (run({"ip", "link", "add", local.name, "type", "veth", "peer", "name", peer.name}, &out) != 0) {
        std::fprintf(stderr, "NetNamespace: veth %s: %s\n", local.name.c_str(), out.c_str());
        return false;
    }
    const NetNamespace* peerNs = other != nullptr ? other : this;
    if (other != nullptr &&
        run({"ip", "link", "set", peer.name, "netns", std::to_string(other->pid())}, &out) != 0) {
        std::fprintf(stderr, "NetNamespace: moving %s: %s\n", peer.name.c_str(), out.c_str());
        return false;
    }
    return setUp(local) && peerNs->setUp(peer);
}

bool NetNamespace::enter() const {
    vyrhost::UniqueFd fd(::open(path().c_str(), O_RDONLY | O_CLOEXEC));
    return fd.get() >= 0 && ::setns(fd.get(), CLONE_NEWNET) == 0;
}

}  // namespace vyrtest
