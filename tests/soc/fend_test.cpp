// The simulated front ends' event thread: delivery, flush and unsubscribe.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "vyrsoc/fend.h"
#include "vyrtest/wait.h"

namespace {

vyrtest::Recorder<std::string>& seen() {
    static vyrtest::Recorder<std::string> r;
    return r;
}
vyrtest::Gate* g_hold = nullptr;

void recordHandler(long dev, int evt, void* param, void* data) {
    auto* e = static_cast<dvb_frontend_event*>(param);
    seen().add(std::to_string(dev) + "/" + std::to_string(evt & 0xF) + "/" +
               std::to_string(e->parameters.frequency) + "/" + static_cast<const char*>(data));
}

void holdingHandler(long, int, void*, void*) {
    seen().add("handler-in");
    g_hold->wait();
    seen().add("handler-out");
}

dvb_frontend_event eventAt(uint32_t freq) {
    dvb_frontend_event e{};
    e.status = FE_HAS_LOCK;
    e.parameters.frequency = freq;
    return e;
}

TEST(SocFend, EventsReachTheirSubscribersInOrderOnOneThread) {
    vyrsoc::sim::reset();
    seen().clear();
    static const char kA[] = "a";
    ASSERT_EQ(AM_EVT_Subscribe(0, AM_FEND_EVT_STATUS_CHANGED, recordHandler, const_cast<char*>(kA)), 0);
    vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, eventAt(1));
    vyrsoc::sim::fendEmit(1, AM_FEND_EVT_STATUS_CHANGED, eventAt(2));    // other device: nobody listens
    vyrsoc::sim::fendEmit(0, AM_VLFEND_EVT_STATUS_CHANGED, eventAt(3));  // other event
    vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, eventAt(4));
    ASSERT_TRUE(vyrsoc::sim::fendFlush());
    EXPECT_EQ(seen().values(), (std::vector<std::string>{"0/1/1/a", "0/1/4/a"}));
    EXPECT_EQ(AM_EVT_Unsubscribe(0, AM_FEND_EVT_STATUS_CHANGED, recordHandler, const_cast<char*>(kA)), 0);
    EXPECT_EQ(AM_EVT_Unsubscribe(0, AM_FEND_EVT_STATUS_CHANGED, recordHandler, const_cast<char*>(kA)), -1);
    vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, eventAt(5));
    ASSERT_TRUE(vyrsoc::sim::fendFlush());
    EXPECT_EQ(seen().size(), 2u);
}

TEST(SocFend, UnsubscribeWaitsForARunningHandler) {
    vyrsoc::sim::reset();
    seen().clear();
    vyrtest::Gate hold;
    g_hold = &hold;
    ASSERT_EQ(AM_EVT_Subscribe(0, AM_FEND_EVT_STATUS_CHANGED, holdingHandler, nullptr), 0);
    vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, eventAt(1));
    ASSERT_TRUE(seen().waitCount(1));
    std::thread leaver([] {
        AM_EVT_Unsubscribe(0, AM_FEND_EVT_STATUS_CHANGED, holdingHandler, nullptr);
        seen().add("unsubscribed");
    });
    hold.open();
    leaver.join();
    EXPECT_EQ(seen().values(), (std::vector<std::string>{"handler-in", "handler-out", "unsubscribed"}));
    g_hold = nullptr;
}

TEST(SocFend, PlpListAndTimeouts) {
    vyrsoc::sim::reset();
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.plpIds = {5, 6, 7};
        s.plpCount = 3;
    });
    uint8_t ids[256] = {};
    dtv_property prop{};
    prop.cmd = DTV_DVBT2_PLP_ID;
    prop.u.buffer.reserved2 = ids;
    dtv_properties props{1, &prop};
    ASSERT_EQ(AM_FEND_GetProp(0, &props), 0);
    EXPECT_EQ(prop.u.buffer.reserved1[0], 3u);
    EXPECT_EQ(ids[2], 7);
    struct timespec before, deadline;
    clock_gettime(CLOCK_MONOTONIC, &before);
    ASSERT_EQ(AM_TIME_GetTimeSpecTimeout(1500, &deadline), 0);
    long long diffMs =
        (deadline.tv_sec - before.tv_sec) * 1000LL + (deadline.tv_nsec - before.tv_nsec) / 1000000LL;
    EXPECT_GE(diffMs, 1500);
    EXPECT_LT(deadline.tv_nsec, 1000000000L);
}

}  // namespace
