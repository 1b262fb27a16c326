// Both copies of the layer in one process, as a host that loads the Bluetooth
// and the network manager: each keeps its own state, and of the Bluetooth
// copy only the btmgr_ functions are visible.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "vyrtest/private_bus.h"
#include "vyrtest/process.h"

namespace {

using Probe = int (*)();

TEST(LayerCopies, BothLoadIntoOneProcessWithTheirOwnState) {
    vyrtest::PrivateBus bus;
    ASSERT_TRUE(bus.start());
    // RTLD_GLOBAL on purpose: visible symbols of one would bind the other.
    void* bt = dlopen(vyrtest::builtProgram("libgdbusprobe_bt.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(bt, nullptr) << dlerror();
    void* net = dlopen(vyrtest::builtProgram("libgdbusprobe_net.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(net, nullptr) << dlerror();

    Probe btProbe = reinterpret_cast<Probe>(dlsym(bt, "gdbus_probe_second_watch_id"));
    Probe netProbe = reinterpret_cast<Probe>(dlsym(net, "gdbus_probe_second_watch_id"));
    ASSERT_NE(btProbe, nullptr);
    ASSERT_NE(netProbe, nullptr);
    EXPECT_EQ(btProbe(), 2);
    EXPECT_EQ(netProbe(), 2) << "the network copy counted on from the Bluetooth copy's state";

    const char* btmgr[] = {"btmgr_get_main_context", "btmgr_set_main_context",  "btmgr_timeout_add",
                           "btmgr_idle_add",         "btmgr_io_add_watch_full", "btmgr_io_add_watch",
                           "btmgr_source_remove"};
    for (const char* name : btmgr) {
        EXPECT_NE(dlsym(bt, name), nullptr) << name;
        EXPECT_EQ(dlsym(net, name), nullptr) << name << " in the network copy";
    }
    const char* hidden[] = {
        "_ZN5gdbus16g_dbus_setup_busE10DBusBusTypePKcP9DBusError",
        "_ZN5gdbus23g_dbus_add_signal_watchEP14DBusConnectionPKcS3_S3_S3_PFiS1_P11DBusMessagePvES6_PFvS6_E",
        "_ZN5gdbus14dispatch_take_retryEv"};
    for (const char* name : hidden) {
        EXPECT_EQ(dlsym(bt, name), nullptr) << name;
        EXPECT_EQ(dlsym(net, name), nullptr) << name;
    }
    dlclose(net);
    dlclose(bt);
}

}  // namespace
