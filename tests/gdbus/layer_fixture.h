#pragma once
// One test of the layer: a private bus, a layer connection made on the loop
// thread (the system bus address points at the private bus), and a peer
// connection driven from the test thread.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "events.h"
#include "gdbus.h"
#include "loop_thread.h"
#include "probe.h"
#include "vyrtest/bus_peer.h"
#include "vyrtest/private_bus.h"

namespace dbustest {

class LayerTest : public ::testing::Test {
protected:
    ~LayerTest() override;
    void SetUp() override;
    void TearDown() override;

    void run(const std::function<void()>& fn) { m_loop->run(fn); }
    // Every reply to the layer connection's earlier requests has been handled.
    void settle();
    // Every signal `peer` sent before has been handed out on the layer connection.
    void barrier(vyrtest::BusPeer& peer);
    // Match rules the bus daemon holds for the layer connection.
    int rules() { return m_peer.matchRules(m_name); }
    // Callback data that lives until the connection is gone.
    Probe* probe(const std::string& tag);

    vyrtest::PrivateBus m_bus;
    vyrtest::BusPeer m_peer;
    std::unique_ptr<LoopThread> m_loop;
    DBusConnection* m_conn = nullptr;
    std::string m_name;
    Events m_events;
    Events m_barrierEvents;
    std::deque<Probe> m_probes;
    int m_barriers = 0;
};

// Argument builders for peer calls and signals.
vyrtest::ArgsBuilder stringArg(const std::string& text);
vyrtest::ArgsBuilder stringArgs(const std::vector<std::string>& texts);

}  // namespace dbustest
