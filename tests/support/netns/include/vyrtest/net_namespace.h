#pragma once
// A private network namespace for one test, held by a child started with
// `unshare -n` (loopback up). Veth pairs with chosen names, MACs and IPv4
// addresses join it to a second namespace; programs run inside it through
// nsenter. Everything in it ends with the holder, and every process started
// here is killed when the test process dies. Root only: tests check
// supported() and skip with its reason.
#include <string>
#include <vector>

#include "vyrtest/process.h"

namespace vyrtest {

struct VethEnd {
    std::string name;
    std::string mac;   // "" keeps the kernel's
    std::string ipv4;  // "10.231.77.1/24", "" for none
};

class NetNamespace {
public:
    NetNamespace() = default;
    ~NetNamespace();
    NetNamespace(const NetNamespace&) = delete;
    NetNamespace& operator=(const NetNamespace&) = delete;

    // True when this process may make namespaces; else the reason.
    static bool supported(std::string* reason);

    bool start();
    void stop();
    pid_t pid() const { return m_holder.pid(); }
    // "/proc/<holder>/ns/net".
    std::string path() const;

    // `argv` as run inside the namespace.
    std::vector<std::string> inside(const std::vector<std::string>& argv) const;
    // Runs a program inside to its end; its exit status, -1 on failure.
    int run(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 30000) const;
    bool spawn(ChildProcess& child, const std::vector<std::string>& argv,
               const std::vector<std::string>& env = {}) const;

    // A veth pair: `local` here, `peer` in `other` (here too when null), both up.
    bool addVeth(const VethEnd& local, const VethEnd& peer, const NetNamespace* other = nullptr);

    // Moves the calling thread into the namespace (setns acts on one thread:
    // call it before the process starts threads).
    bool enter() const;

private:
    bool setUp(const VethEnd& end) const;
    ChildProcess m_holder;
};

}  // namespace vyrtest
