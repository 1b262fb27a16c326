#pragma once
// The project's fake ConnMan daemon (a python3-dbusmock template) on the
// test's private bus, with a peer connection to drive it: technologies
// "/net/connman/technology/ethernet" and ".../wifi" (both powered), services
// added and removed by the test, property changes and agent calls made from
// the fake's own connection.
#include <string>
#include <vector>

#include "vyrtest/bus_peer.h"
#include "vyrtest/dbus_mock.h"

namespace vyrtest {

class ConnmanFake {
public:
    static constexpr const char* kEthernet = "/net/connman/technology/ethernet";
    static constexpr const char* kWifi = "/net/connman/technology/wifi";

    // Path of the template file, for DbusMock::start.
    static std::string templatePath();

    bool start();
    bool stop(bool abrupt = false);
    BusPeer& peer() { return m_peer; }

    // A call of the fake's mock interface on "/" (an error reply included).
    Message mock(const std::string& method, const ArgsBuilder& args = nullptr);
    // Adds "/net/connman/service/<name>" with the given a{sv} entries on top
    // of an unconfigured service's; returns its path ("" on failure).
    std::string addService(const std::string& name, const ArgsBuilder& properties = nullptr);
    bool removeService(const std::string& path);
    // Stores and announces (name, value) pairs of one object, in order; the
    // builder appends the a(sv) elements.
    bool changeProperties(const std::string& path, const ArgsBuilder& pairs);
    // Makes `method` of the object at `path` fail with `error` from now on.
    bool failMethod(const std::string& path, const std::string& iface, const std::string& method,
                    const std::string& inSig, const std::string& error, const std::string& text);

private:
    DbusMock m_mock;
    BusPeer m_peer;
};

// Appends a {key: variant} dictionary entry / a (name, variant) structure.
void appendEntry(DBusMessageIter* array, const char* key, int type, const void* value,
                 bool structure = false);
void appendStringArrayEntry(DBusMessageIter* array, const char* key, const std::vector<std::string>& values,
                            bool structure = false);

}  // namespace vyrtest
