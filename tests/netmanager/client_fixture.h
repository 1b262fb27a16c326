#pragma once
// One ConnMan client test against the fake daemon: a private bus, the fake,
// the default-context loop thread, and the client brought up the way the
// network manager does when the daemon appears. Callbacks of the client go
// into one event recorder as short texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "connman_client.h"
#include "default_loop.h"
#include "vyrtest/bus_peer.h"
#include "vyrtest/connman_fake.h"
#include "vyrtest/private_bus.h"
#include "vyrtest/wait.h"

namespace nettest {

// Everything the client's callbacks report, in order.
vyrtest::Recorder<std::string>& events();
bool sawEvent(const std::string& text);
size_t countEvents(const std::string& prefix);
size_t countIn(const std::vector<std::string>& values, const std::string& prefix);

// The interface callbacks: the records made and their callbacks recorded the
// way the network manager sets them up when the daemon appears, and dropped
// when it goes.
void onConnected(void*, void*);
void onDisconnected(void*, void*);

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void run(const std::function<void()>& fn) { m_loop->run(fn); }
    // Initialises the interface and waits for the records and both
    // technologies of the fake.
    void bringUp();
    // Every reply and signal the client's connection got before has been
    // handled, and what it queued has run.
    void settle();
    // Refreshes the service list and waits for its refresh callback.
    void refresh();
    bool waitEvent(const std::string& text, int timeoutMs = vyrtest::kWaitMs);

    vyrtest::PrivateBus m_bus;
    vyrtest::ConnmanFake m_fake;
    std::unique_ptr<DefaultLoop> m_loop;
};

// Builders of fake arguments.
vyrtest::ArgsBuilder stringPair(const char* name, const char* value);
vyrtest::ArgsBuilder boolPair(const char* name, bool value);

}  // namespace nettest
