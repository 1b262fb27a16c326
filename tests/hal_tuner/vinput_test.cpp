// Virtual key input over the keypad's evdev stand-in under a temporary root:
// the key table, the device lookup by name and the events written; and over
// a real uinput device where the host allows one.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "VyrHalVinput.h"
#include "haltools_irinput.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/input.h"
#include "vyrsoc/sim.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {

namespace sim = vyrsoc::sim;

const char kKeypad[] = "/dev/input/event2";

struct Event {
    unsigned type;
    unsigned code;
    int value;
    bool operator==(const Event& o) const { return type == o.type && code == o.code && value == o.value; }
};

std::vector<Event> eventsOf(const std::string& path) {
    std::vector<Event> out;
    for (const input_event& e : sim::inputEvents(path)) {
        EXPECT_EQ(e.time.tv_sec, 0);
        EXPECT_EQ(e.time.tv_usec, 0);
        out.push_back(Event{e.type, e.code, e.value});
    }
    return out;
}

class Vinput : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        vinput->deInit();
        root.mkdir("/dev/input");
        for (const auto& node : nodes) {
            sim::installInputDevice(node.first, node.second);
        }
        sim::installInputDevice("/dev/input/mice", "aml_keypad", false);
    }
    void TearDown() override {
        for (const char* path :
             {"/dev/input/event0", "/dev/input/event1", kKeypad, "/dev/input/event3", "/dev/input/mice"}) {
            EXPECT_EQ(sim::inputOpenCount(path), 0) << path << " left open";
            sim::removeInputDevice(path);
        }
        vinput->deInit();
        sim::reset();
    }

    vyrtest::TempRoot root;
    std::vector<std::pair<std::string, std::string>> nodes = {
        {"/dev/input/event0", "gpio_keys"}, {"/dev/input/event1", "aml_keypad2"}, {kKeypad, "aml_keypad"}};
    VyrHalVinput* vinput = VyrHalVinput::instance();
};

TEST(KeyTable, MapsTheServicesCodesAndPassesOthers) {
    EXPECT_EQ(AndroidMapToLinux(398), 582u);
    EXPECT_EQ(AndroidMapToLinux(518), 491u);
    EXPECT_EQ(AndroidMapToLinux(735), 687u);
    EXPECT_EQ(AndroidMapToLinux(704), 704u);
    EXPECT_EQ(AndroidMapToLinux(116), 116u);
    EXPECT_EQ(AndroidMapToLinux(0xFFFF), 0xFFFFu) << "the end marker is no entry";
}

TEST_F(Vinput, KeysGoToTheKeypadFoundByItsExactName) {
    EXPECT_EQ(vinput->init(), 0);
    EXPECT_EQ(vinput->reportKeyEvent(398, 1), 0);
    EXPECT_EQ(vinput->reportKeyEvent(398, 0), 0);
    EXPECT_EQ(vinput->reportKeyEvent(116, 2), 0);
    EXPECT_EQ(eventsOf(kKeypad), (std::vector<Event>{{EV_KEY, 582, 1},
                                                     {EV_SYN, SYN_REPORT, 0},
                                                     {EV_KEY, 582, 0},
                                                     {EV_SYN, SYN_REPORT, 0},
                                                     {EV_KEY, 116, 1},
                                                     {EV_SYN, SYN_REPORT, 0}}));
    EXPECT_TRUE(sim::inputEvents("/dev/input/event1").empty()) << "a longer name does not match";
    EXPECT_TRUE(sim::inputEvents("/dev/input/mice").empty()) << "no event device";
    EXPECT_EQ(vinput->reportMouseState(1, 2, 3), -2);
    EXPECT_EQ(sim::inputEvents(kKeypad).size(), 6u) << "the mouse writes nothing";
}

TEST_F(Vinput, WithoutKeypadEveryKeyFailsAndTheLookupIsRepeated) {
    sim::removeInputDevice(kKeypad);
    EXPECT_EQ(vinput->reportKeyEvent(398, 1), -1);
    EXPECT_EQ(vinput->reportKeyEvent(398, 1), -1);
    sim::installInputDevice(kKeypad, "aml_keypad");
    EXPECT_EQ(vinput->reportKeyEvent(399, 1), 0);
    EXPECT_EQ(eventsOf(kKeypad), (std::vector<Event>{{EV_KEY, 583, 1}, {EV_SYN, SYN_REPORT, 0}}));
    EXPECT_TRUE(sim::inputEvents("/dev/input/event1").empty());
}

TEST_F(Vinput, TheFoundPathIsKeptUntilDeInit) {
    ASSERT_EQ(vinput->reportKeyEvent(400, 1), 0);
    // The keypad moves: keys fail on the old path until deInit.
    sim::removeInputDevice(kKeypad);
    sim::installInputDevice("/dev/input/event3", "aml_keypad");
    EXPECT_EQ(vinput->reportKeyEvent(400, 0), -1);
    EXPECT_EQ(vinput->deInit(), 0);
    EXPECT_EQ(vinput->reportKeyEvent(400, 0), 0);
    EXPECT_EQ(eventsOf("/dev/input/event3"), (std::vector<Event>{{EV_KEY, 692, 0}, {EV_SYN, SYN_REPORT, 0}}));
}

TEST_F(Vinput, AnEventTakenInPartFailsTheKey) {
    sim::queueResult("evdev_write", 8);
    EXPECT_EQ(vinput->reportKeyEvent(398, 1), -1);
    EXPECT_EQ(eventsOf(kKeypad), (std::vector<Event>{{EV_SYN, SYN_REPORT, 0}})) << "the sync is still sent";
}

TEST_F(Vinput, DeviceFunctionsDirectly) {
    char path[32];
    std::memset(path, 'x', sizeof path);
    char other[] = "no_such_keys";
    EXPECT_EQ(haltools_irInput_getDev(path, sizeof path, other), 0);
    EXPECT_EQ(path[0], 'x') << "nothing found leaves the buffer";
    char name[] = "gpio_keys";
    EXPECT_EQ(haltools_irInput_getDev(path, sizeof path, name), 0);
    EXPECT_STREQ(path, "/dev/input/event0");
    char mice[] = "/dev/input/mice";
    EXPECT_EQ(haltools_irInput_reportKey(mice, 30, 1), -1) << "not an event device";
    char missing[] = "/dev/input/event9";
    EXPECT_EQ(haltools_irInput_reportKey(missing, 30, 1), -1);
    vyrtest::removeTree(root.path("/dev/input"));
    EXPECT_EQ(haltools_irInput_getDev(path, sizeof path, name), -1) << "no folder";
}

}  // namespace

namespace {

// A real key device when this host can make one: a uinput device named
// "aml_keypad" whose event node is made under the test's root. Only key 582
// is enabled on it, so nothing else can be injected.
TEST(VinputUinput, KeysReachARealEventDevice) {
    if (geteuid() != 0 || access("/dev/uinput", W_OK) != 0) {
        GTEST_SKIP() << "needs root and /dev/uinput";
    }
    vyrtest::TempRoot root;
    vyrhost::UniqueFd ui(open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "aml_keypad", sizeof setup.name - 1);
    if (!ui || ioctl(ui.get(), UI_SET_EVBIT, EV_KEY) != 0 || ioctl(ui.get(), UI_SET_KEYBIT, 582) != 0 ||
        ioctl(ui.get(), UI_DEV_SETUP, &setup) != 0 || ioctl(ui.get(), UI_DEV_CREATE) != 0) {
        GTEST_SKIP() << "uinput refused a device: " << std::strerror(errno);
    }
    struct Destroy {
        int fd;
        ~Destroy() { ioctl(fd, UI_DEV_DESTROY); }
    } destroy{ui.get()};
    char sysname[64] = {};
    if (ioctl(ui.get(), UI_GET_SYSNAME(sizeof sysname), sysname) < 0) {
        GTEST_SKIP() << "no sysfs name for the uinput device";
    }
    // The event node's numbers from sysfs, the node itself under the root.
    std::string dir = std::string("/sys/devices/virtual/input/") + sysname;
    std::string numbers;
    std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(dir.c_str()), closedir);
    for (struct dirent* e = entries ? readdir(entries.get()) : nullptr; e != nullptr;
         e = readdir(entries.get())) {
        if (std::strncmp(e->d_name, "event", 5) == 0) {
            vyrhost::readFile(dir + "/" + e->d_name + "/dev", &numbers);
        }
    }
    unsigned major = 0;
    unsigned minor = 0;
    if (std::sscanf(numbers.c_str(), "%u:%u", &major, &minor) != 2) {
        GTEST_SKIP() << "no event node in " << dir;
    }
    root.mkdir("/dev/input");
    std::string node = root.path("/dev/input/event0");
    if (mknod(node.c_str(), S_IFCHR | 0600, makedev(major, minor)) != 0) {
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    }
    vyrhost::UniqueFd reader(open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader);

    VyrHalVinput* vinput = VyrHalVinput::instance();
    vinput->deInit();
    ASSERT_EQ(vinput->reportKeyEvent(398, 1), 0);
    ASSERT_EQ(vinput->reportKeyEvent(398, 0), 0);
    vinput->deInit();
    std::vector<Event> seen;
    while (seen.size() < 4) {
        struct pollfd ready = {reader.get(), POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, vyrtest::kWaitMs), 1) << "events so far: " << seen.size();
        input_event e{};
        while (read(reader.get(), &e, sizeof e) == static_cast<ssize_t>(sizeof e)) {
            seen.push_back(Event{e.type, e.code, e.value});
        }
    }
    EXPECT_EQ(seen,
              (std::vector<Event>{
                  {EV_KEY, 582, 1}, {EV_SYN, SYN_REPORT, 0}, {EV_KEY, 582, 0}, {EV_SYN, SYN_REPORT, 0}}));
}

}  // namespace
