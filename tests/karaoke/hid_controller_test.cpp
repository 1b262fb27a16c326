// HidController over the libusb table with a fake receiver behind it, and
// over libusb itself on this host (no receiver).
#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "HidController.h"
#include "usb_api.h"
#include "vyrtest/capture.h"
#include "vyrtest/wait.h"

using quorin::service::HidController;

namespace {

using Report = std::array<unsigned char, 8>;

// The receiver 31b2:0203 behind the table: written reports are recorded, read
// ones come from a queue (a read with none waits out its time-out).
class FakeReceiver {
public:
    FakeReceiver() {
        g_self = this;
        setUsbApi(&kApi);
    }
    ~FakeReceiver() {
        setUsbApi(nullptr);
        g_self = nullptr;
    }
    void push(const Report& r) {
        std::lock_guard<std::mutex> lock(m);
        incoming.push_back(r);
        cond.notify_all();
    }
    std::vector<Report> written() {
        std::lock_guard<std::mutex> lock(m);
        return out;
    }

    bool present = true;
    bool claimFails = false;
    vyrtest::Recorder<std::string> calls;  // table calls by name
    vyrtest::Recorder<int> reads;          // each read that started

private:
    static int init(libusb_context** ctx) {
        g_self->calls.add(ctx == nullptr ? "init default" : "init");
        return 0;
    }
    static void exit(libusb_context*) { g_self->calls.add("exit"); }
    static ssize_t list(libusb_context*, libusb_device*** devices) {
        static libusb_device* one[2] = {reinterpret_cast<libusb_device*>(&g_device), nullptr};
        static libusb_device* none[1] = {nullptr};
        *devices = g_self->present ? one : none;
        return g_self->present ? 1 : 0;
    }
    static void freeList(libusb_device**, int) {}
    static int descriptor(libusb_device*, libusb_device_descriptor* desc) {
        *desc = {};
        desc->idVendor = 0x31b2;
        desc->idProduct = 0x0203;
        return 0;
    }
    static int open(libusb_device*, libusb_device_handle** handle) {
        g_self->calls.add("open");
        *handle = reinterpret_cast<libusb_device_handle*>(&g_handle);
        return 0;
    }
    static void close(libusb_device_handle*) { g_self->calls.add("close"); }
    static int driverActive(libusb_device_handle*, int itf) { return itf == 4 ? 1 : 0; }
    static int detach(libusb_device_handle*, int itf) {
        g_self->calls.add("detach " + std::to_string(itf));
        return 0;
    }
    static int claim(libusb_device_handle*, int itf) {
        g_self->calls.add("claim " + std::to_string(itf));
        return g_self->claimFails ? LIBUSB_ERROR_BUSY : 0;
    }
    static int release(libusb_device_handle*, int itf) {
        g_self->calls.add("release " + std::to_string(itf));
        return 0;
    }
    static int transfer(libusb_device_handle*, unsigned char ep, unsigned char* data, int length, int* done,
                        unsigned int timeoutMs) {
        FakeReceiver& self = *g_self;
        *done = 0;
        if (ep == 0x03) {
            if (length != 8 || timeoutMs != 1000) {
                return LIBUSB_ERROR_INVALID_PARAM;
            }
            std::lock_guard<std::mutex> lock(self.m);
            Report r;
            std::copy(data, data + 8, r.begin());
            self.out.push_back(r);
            *done = 8;
            return 0;
        }
        if (ep != 0x83 || timeoutMs == 0) {
            return LIBUSB_ERROR_INVALID_PARAM;  // a read without time-out would never end
        }
        self.reads.add(1);
        std::unique_lock<std::mutex> lock(self.m);
        if (!self.cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return !self.incoming.empty(); })) {
            return LIBUSB_ERROR_TIMEOUT;
        }
        Report r = self.incoming.front();
        self.incoming.pop_front();
        std::copy(r.begin(), r.begin() + std::min(length, 8), data);
        *done = std::min(length, 8);
        return 0;
    }

    static FakeReceiver* g_self;
    static int g_device;
    static int g_handle;
    static const UsbApi kApi;

    std::mutex m;
    std::condition_variable cond;
    std::deque<Report> incoming;
    std::vector<Report> out;
};

FakeReceiver* FakeReceiver::g_self = nullptr;
int FakeReceiver::g_device = 0;
int FakeReceiver::g_handle = 0;
const UsbApi FakeReceiver::kApi = {
    init,         exit,    nullptr, nullptr, nullptr, nullptr, list,     freeList,
    descriptor,   nullptr, nullptr, nullptr, nullptr, nullptr, open,     close,
    driverActive, detach,  claim,   release, nullptr, nullptr, transfer,
};

std::vector<std::string> callsOf(FakeReceiver& rx) {
    return rx.calls.values();
}

TEST(HidController, CommandsSendTheirReports) {
    FakeReceiver rx;
    auto controller = HidController::create();
    ASSERT_TRUE(controller);
    using quorin::service::MIC_A;
    using quorin::service::MIC_ALL;
    using quorin::service::MIC_B;
    struct Case {
        const char* what;
        std::function<int(HidController&)> send;
        Report report;
    };
    const std::vector<Case> cases = {
        {"volume_up A", [](HidController& c) { return c.volume_up(MIC_A); }, {0xA5, 0, 0, 2, 1, 0, 1, 0}},
        {"volume_down B", [](HidController& c) { return c.volume_down(MIC_B); }, {0xA5, 0, 0, 2, 1, 2, 2, 0}},
        {"volume_up both",
         [](HidController& c) { return c.volume_up(MIC_ALL); },
         {0xA5, 0, 0, 2, 1, 4, 1, 0}},
        {"set_volume A 0",
         [](HidController& c) { return c.set_volume(MIC_A, 0); },
         {0xA5, 0, 0, 2, 1, 1, 0, 0}},
        {"set_volume B 3",
         [](HidController& c) { return c.set_volume(MIC_B, 3); },
         {0xA5, 0, 0, 2, 1, 3, 3, 0}},
        {"set_volume both 8",
         [](HidController& c) { return c.set_volume(static_cast<quorin::service::MICType>(7), 8); },
         {0xA5, 0, 0, 2, 1, 5, 8, 0}},
        {"reverb_up", [](HidController& c) { return c.reverb_up(); }, {0xA5, 0, 0, 3, 1, 0, 1, 0}},
        {"reverb_down", [](HidController& c) { return c.reverb_down(); }, {0xA5, 0, 0, 3, 1, 0, 2, 0}},
        {"set_reverb", [](HidController& c) { return c.set_reverb(40); }, {0xA5, 0, 0, 3, 1, 1, 40, 0}},
        {"effect_up", [](HidController& c) { return c.effect_up(); }, {0xA5, 0, 0, 4, 1, 0, 1, 0}},
        {"effect_down", [](HidController& c) { return c.effect_down(); }, {0xA5, 0, 0, 4, 1, 0, 2, 0}},
        {"set_effect", [](HidController& c) { return c.set_effect(3); }, {0xA5, 0, 0, 4, 1, 1, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = rx.written().size();
        EXPECT_EQ(0, c.send(*controller));
        auto written = rx.written();
        ASSERT_EQ(before + 1, written.size());
        EXPECT_EQ(c.report, written.back());
    }
    // Above 8 nothing goes out.
    EXPECT_EQ(-1, controller->set_volume(MIC_A, 9));
    EXPECT_EQ(cases.size(), rx.written().size());
}

TEST(HidController, ReaderPrintsKeyEventsAndEndsWithTheController) {
    FakeReceiver rx;
    vyrtest::CaptureFd out(1);
    auto controller = HidController::create();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(rx.reads.waitCount(1));
    const size_t started = rx.reads.size();
    rx.push({0xA5, 0, 0, 2, 0, 0, 2, 0});
    // Read `started` or the one after takes the report; the next starts once it was handled.
    ASSERT_TRUE(rx.reads.waitCount(started + 2));
    controller.reset();
    EXPECT_EQ((std::vector<std::string>{"init default", "open", "detach 4", "claim 4", "release 4", "close",
                                        "exit"}),
              callsOf(rx));
    EXPECT_EQ("detaching kernel driver from interface 4\na5 00 00 02 00 00 02 00 \nMIC_A_VOL_DOWN\n",
              out.finish());
}

TEST(HidController, ClaimFailureClosesTheDevice) {
    FakeReceiver rx;
    rx.claimFails = true;
    vyrtest::CaptureFd out(1);
    auto controller = HidController::create();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(rx.calls.waitFor([](const std::string& c) { return c == "close"; }));
    unsigned char report[8] = {0xA5};
    EXPECT_NE(0, controller->hid_report_out(report, 8));
    controller.reset();
    EXPECT_EQ((std::vector<std::string>{"init default", "open", "detach 4", "claim 4", "close", "exit"}),
              callsOf(rx));
    const std::string text = out.finish();
    EXPECT_NE(std::string::npos, text.find("failed to claim interface\n")) << text;
    EXPECT_NE(std::string::npos, text.find("write error, ret: ")) << text;
}

TEST(HidController, NoReceiver) {
    {
        FakeReceiver rx;
        rx.present = false;
        vyrtest::CaptureFd out(1);
        EXPECT_FALSE(HidController::create());
        EXPECT_EQ("failed to open device\n", out.finish());
        EXPECT_EQ((std::vector<std::string>{"init default", "exit"}), callsOf(rx));
    }
    // libusb itself: this host has no receiver.
    vyrtest::CaptureFd out(1);
    EXPECT_FALSE(HidController::create());
    EXPECT_NE(std::string::npos, out.finish().find("failed to open device\n"));
}

TEST(HidController, ReportsItKnowsAndOnesItDoesNot) {
    struct Case {
        Report report;
        int answer;
        const char* printed;
    };
    const Case cases[] = {
        {{0xA5, 0, 0, 2, 0, 0, 1, 0}, 0, "MIC_A_VOL_UP\n"},
        {{0xA5, 0, 0, 2, 0, 0, 2, 0}, 0, "MIC_A_VOL_DOWN\n"},
        {{0xA5, 0, 0, 2, 0, 1, 6, 0}, 0, "MIC_A_VOL_SET\n"},
        {{0xA5, 0, 0, 2, 0, 2, 2, 0}, 0, "MIC_B_VOL_DOWN\n"},
        {{0xA5, 0, 0, 2, 0, 3, 6, 0}, 0, ""},
        {{0xA5, 0, 0, 2, 0, 4, 1, 0}, 0, "MIC_ALL_VOL_UP\n"},
        {{0xA5, 0, 0, 2, 0, 5, 0, 0}, 0, "MIC_ALL_VOL_SET\n"},
        {{0xA5, 0, 0, 2, 0, 6, 1, 0}, -1, ""},
        {{0xA5, 0, 0, 2, 0, 0, 3, 0}, -1, ""},
        {{0xA5, 0, 0, 3, 0, 0, 2, 0}, 0, "REVERB_DOWN\n"},
        {{0xA5, 0, 0, 3, 0, 1, 9, 0}, 0, "REVERB_SET\n"},
        {{0xA5, 0, 0, 4, 0, 0, 1, 0}, 0, "EFFECT_UP\n"},
        {{0xA5, 0, 0, 4, 0, 2, 1, 0}, -1, ""},
        {{0xA5, 0, 0, 5, 0, 7, 2, 0}, 0, "MUSIC_VOL_DOWN\n"},
        {{0xA5, 0, 0, 6, 0, 9, 9, 0}, 0, "MENU_SET\n"},
        {{0xA5, 0, 0, 7, 0, 0, 1, 0}, 0, "KARAOKE_HOTKEY\n"},
        {{0xA5, 0, 0, 7, 0, 0, 0, 0}, -1, ""},
        {{0xA5, 0, 0, 8, 0, 0, 1, 0}, 0, "VOICE_INPUT_START\n"},
        {{0xA5, 0, 0, 8, 0, 0, 0, 0}, 0, "VOICE_INPUT_STOP\n"},
        {{0xA5, 0, 0, 9, 0, 0, 1, 0}, -1, "invalid evt: 9\n"},
        {{0x5A, 0, 0, 2, 0, 0, 2, 0}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.report.begin(), c.report.end())));
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(c.answer, HidController::handle_hid_event(c.report.data()));
        EXPECT_EQ(c.printed, out.finish());
    }
}

}  // namespace
