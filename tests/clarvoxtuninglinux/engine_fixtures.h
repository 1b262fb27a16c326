#pragma once
// The whole karaoke engine on a fixture root: the profile's configuration
// files, the kernel driver's node set, the stand-in platform service, a fake
// dongle on a fake USB bus, and the engine's callbacks recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChannelBase.h"
#include "fake_usb_bus.h"
#include "karaoke_fixtures.h"
#include "usb_fixtures.h"
#include "vyrtest/fake_dongle.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

struct cJSON;

namespace karaoke_test {

extern const std::vector<std::string> kQuorinEffects;
extern const std::vector<std::string> kDunmarEffects;

// A global configuration whose microphone gain follows the TV volume.
std::string followingGlobalConfig(const std::function<void(cJSON* root)>& edit = {});
// An effect list with these names; entry i has echo gain 10 + i and reverb volume 50 + i.
std::string namedEffectList(const std::vector<std::string>& names);
// Device path of a profile's configuration file.
std::string profileFile(const std::string& profile, const std::string& file);

// Waits until node `name` under `root` reads `value`.
bool waitNode(const std::string& root, const std::string& name, const std::string& value);
// The number `key` of the engine's store file (decrypted), or `def`.
int storedNumber(const vyrtest::TempRoot& root, const std::string& key, int def);

// One callback: which (0 power, 1 volume, 2 effect, 3 dongle), its value, its thread.
struct Callback {
    int kind;
    int value;
    std::thread::id thread;
};
bool operator==(const Callback& a, const Callback& b);  // kind and value

// Records the engine's callbacks (one recorder per process).
class CallbackLog {
public:
    CallbackLog();
    ~CallbackLog();
    static void power(int v);
    static void volume(int v);
    static void effect(int v);
    static void dongle(int v);
    // The record the tuning interface takes directly.
    TuningEventsListeners* listeners() { return &m_listeners; }
    // Waits for callback {kind, value} after the first `from` ones.
    bool waitFor(int kind, int value, size_t from = 0);
    std::vector<Callback> of(int kind) const;
    vyrtest::Recorder<Callback> events;

private:
    TuningEventsListeners m_listeners;
};

// A fixture root with both profiles' files, the platform service running
// (volume 100, a USB-disk folder of its own), the fake dongle present on the
// bus unless `plugDongle` is cleared first, and an ear-back socket name of
// this process.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QvUsbDevInfo dongleInfo() const { return dongle.deviceInfo(); }
    std::string node(const std::string& name) const;

    bool plugDongle = true;
    vyrtest::TempRoot root;
    vyrtest::TempDir disk;
    SleepRecorder sleeps;
    FakeDongle dongle;
    FakeUsbBus bus;
    PlatformStandIn platform;
    CallbackLog callbacks;
};

}  // namespace karaoke_test
