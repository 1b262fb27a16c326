#pragma once
// A plain libdbus connection to the test's bus, driven synchronously from the
// test thread: the other side of whatever the test exercises (owns names,
// emits signals, calls methods), plus the daemon's own views of a connection
// (match rules from Debug.Stats) and a monitor of the bus traffic.
#include <dbus/dbus.h>

#include <functional>
#include <string>
#include <vector>

namespace vyrtest {

// Owns one message reference.
class Message {
public:
    Message() = default;
    explicit Message(DBusMessage* msg) : m_msg(msg) {}
    ~Message();
    Message(Message&& other) noexcept;
    Message& operator=(Message&& other) noexcept;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    DBusMessage* get() const { return m_msg; }
    explicit operator bool() const { return m_msg != nullptr; }
    bool isError() const;
    std::string errorName() const;
    std::string member() const;
    std::string interface() const;
    std::string path() const;
    std::string sender() const;
    std::string signature() const;
    // The first argument when it is a string (or object path), else "".
    std::string firstString() const;
    // Every string, object path and dictionary key anywhere in the message,
    // in order: a compact way to compare nested replies.
    std::vector<std::string> strings() const;

private:
    DBusMessage* m_msg = nullptr;
};

using ArgsBuilder = std::function<void(DBusMessageIter*)>;

class BusPeer {
public:
    BusPeer() = default;
    ~BusPeer();
    BusPeer(const BusPeer&) = delete;
    BusPeer& operator=(const BusPeer&) = delete;

    // Connects to the address in DBUS_SESSION_BUS_ADDRESS.
    bool connect();
    void close();
    DBusConnection* connection() const { return m_conn; }
    std::string uniqueName() const;

    // DBUS_REQUEST_NAME_REPLY_* or -1.
    int requestName(const std::string& name);
    bool releaseName(const std::string& name);

    // Blocking method call; the reply (an error reply included), or an empty
    // message when nothing came back within the timeout.
    Message call(const std::string& dest, const std::string& path, const std::string& iface,
                 const std::string& method, const ArgsBuilder& args = nullptr, int timeoutMs = 20000);
    // A call with the no-reply flag; true when sent (its serial in *serial).
    bool callNoReply(const std::string& dest, const std::string& path, const std::string& iface,
                     const std::string& method, const ArgsBuilder& args = nullptr,
                     dbus_uint32_t* serial = nullptr);
    bool emitSignal(const std::string& path, const std::string& iface, const std::string& member,
                    const ArgsBuilder& args = nullptr);

    // The bus daemon's count of match rules of one connection, -1 on failure.
    int matchRules(const std::string& uniqueName);
    std::string nameOwner(const std::string& name);
    // Waits until `name` has an owner (owned = true) or has none.
    bool waitForName(const std::string& name, bool owned = true, int timeoutMs = 20000);

private:
    DBusConnection* m_conn = nullptr;
};

// A connection turned monitor: records every message matching its rules.
class BusMonitor {
public:
    BusMonitor() = default;
    ~BusMonitor();
    BusMonitor(const BusMonitor&) = delete;
    BusMonitor& operator=(const BusMonitor&) = delete;

    bool start(const std::vector<std::string>& rules);
    // Reads until `pred` holds for a recorded message (the first such is
    // returned), or the timeout passes (empty message).
    Message waitFor(const std::function<bool(DBusMessage*)>& pred, int timeoutMs = 20000);
    // Every message recorded so far (reads what is ready first).
    const std::vector<DBusMessage*>& messages();

private:
    void readReady(int timeoutMs);
    DBusConnection* m_conn = nullptr;
    std::vector<DBusMessage*> m_messages;
};

}  // namespace vyrtest
