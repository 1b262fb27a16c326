#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "EventManagerALData.h"
#include "vyremclient.h"
#include "vyrtest/process.h"
#include "vyrtest/wait.h"

namespace {

struct Got {
    unsigned code;
    std::vector<unsigned char> data;
};
vyrtest::Recorder<Got> g_got;

void record(unsigned code, void* data, unsigned len, void* user) {
    EXPECT_EQ(user, nullptr);
    auto* p = static_cast<unsigned char*>(data);
    g_got.add({code, std::vector<unsigned char>(p, p + len)});
}
void other(unsigned, void*, unsigned, void*) {}

std::string peer() {
    return vyrtest::builtProgram("em_peer");
}

// A code as em_peer takes it ("0x...") and as it prints it (bare hex).
std::string arg(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", code);
    return text;
}
std::string printed(unsigned code) {
    return arg(code).substr(2);
}

const unsigned kStorageTable = VYR_EM_MODE_STORAGE | 5;
const unsigned kTvEvent = VYR_EM_MODE_COMMON | 3;

}  // namespace

TEST(EventManager, DeliversToOtherProcessesByClassWithFullPayload) {
    vyrtest::ChildProcess storage, tv;
    ASSERT_TRUE(storage.start({peer(), "listen", arg(VYR_EM_MODE_STORAGE)}));
    ASSERT_TRUE(tv.start({peer(), "listen", arg(VYR_EM_MODE_ATVPLAYER), arg(VYR_EM_MODE_COMMON)}));
    ASSERT_TRUE(storage.waitForOutput("ready"));
    ASSERT_TRUE(tv.waitForOutput("ready"));

    // A storage table as large as storage sends, and a small TV event.
    std::string out;
    ASSERT_EQ(vyrtest::runToEnd({peer(), "notify", arg(kStorageTable), "63000"}, &out), 0) << out;
    EXPECT_EQ(out, "sent 1\n");
    ASSERT_EQ(vyrtest::runToEnd({peer(), "notify", arg(kTvEvent), "4"}, &out), 0);
    EXPECT_EQ(out, "sent 1\n");

    unsigned long sum = 0;
    for (unsigned i = 0; i < 63000; ++i) sum += i & 0xff;
    EXPECT_TRUE(
        storage.waitForOutput("event " + printed(kStorageTable) + " 63000 " + std::to_string(sum) + "\n"));
    EXPECT_TRUE(tv.waitForOutput("event " + printed(kTvEvent) + " 4 6\n"));
    // Class filtering: neither saw the other's event.
    EXPECT_EQ(storage.output().find(printed(kTvEvent)), std::string::npos);
    EXPECT_EQ(tv.output().find(printed(kStorageTable)), std::string::npos);
}

TEST(EventManager, OwnProcessReplacementRemovalAndBadArguments) {
    ASSERT_EQ(EMAL_AddListener(VYR_EM_MODE_VOLUME, other), 0);
    ASSERT_EQ(EMAL_AddListener(VYR_EM_MODE_VOLUME, record), 0);  // replaces
    unsigned char payload[3] = {1, 2, 3};
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_VOLUME | 1, payload, sizeof payload), 1);
    payload[0] = 9;  // the notifier may reuse its buffer at once
    ASSERT_TRUE(g_got.waitCount(1));
    EXPECT_EQ(g_got.values()[0].code, VYR_EM_MODE_VOLUME | 1u);
    EXPECT_EQ(g_got.values()[0].data, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_VOLUME | 2, nullptr, 0), 1);
    ASSERT_TRUE(g_got.waitCount(2));

    EXPECT_EQ(EMAL_RemoveListener(VYR_EM_MODE_VOLUME), 0);
    EXPECT_EQ(EMAL_RemoveListener(VYR_EM_MODE_VOLUME), -1);
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_VOLUME | 3, payload, 1), 0);

    EXPECT_EQ(EMAL_AddListener(VYR_EM_MODE_ATVPLAYER, nullptr), -1);
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_ATVPLAYER | 1, nullptr, 4), -1);
    std::vector<unsigned char> big(EMAL_MAX_DATA_LEN + 1);
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_ATVPLAYER | 1, big.data(), static_cast<unsigned>(big.size())), -1);
}

TEST(EventManager, ListenerThatExitedIsDropped) {
    vyrtest::ChildProcess gone;
    ASSERT_TRUE(gone.start({peer(), "listen", arg(VYR_EM_MODE_CEC)}));
    ASSERT_TRUE(gone.waitForOutput("ready"));
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_CEC | 1, nullptr, 0), 1);
    gone.stop();
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_CEC | 1, nullptr, 0), 0);
    EXPECT_EQ(EMAL_Notify(VYR_EM_MODE_CEC | 1, nullptr, 0), 0);
}

// A subscriber that is stopped loses the events its queue cannot take; the
// sender never waits and the others still get theirs.
TEST(EventManager, StoppedSubscriberNeverBlocksTheSender) {
    vyrtest::ChildProcess stuck, live;
    ASSERT_TRUE(stuck.start({peer(), "listen", arg(VYR_EM_MODE_CEC)}));
    ASSERT_TRUE(stuck.waitForOutput("ready"));
    ASSERT_TRUE(live.start({peer(), "listen", arg(VYR_EM_MODE_CEC)}));
    ASSERT_TRUE(live.waitForOutput("ready"));
    stuck.kill(SIGSTOP);
    // Far more than a datagram queue holds (a blocking send would wait here for ever), in
    // batches smaller than a datagram queue, which the live subscriber takes in full.
    std::vector<unsigned char> payload(64, 7);
    const std::string line = "event " + printed(VYR_EM_MODE_CEC | 2) + " 64";
    int lastSent = 0;
    size_t total = 0;
    for (int batch = 0; batch < 40; ++batch) {
        for (int i = 0; i < 5; ++i, ++total) {
            lastSent =
                EMAL_Notify(VYR_EM_MODE_CEC | 2, payload.data(), static_cast<unsigned>(payload.size()));
        }
        ASSERT_TRUE(live.waitForOutputWhere([&](const std::string& out) {
            size_t n = 0;
            for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) {
                ++n;
            }
            return n >= total;
        })) << batch;
    }
    EXPECT_EQ(lastSent, 1);  // the stopped one's queue is full by now
    stuck.kill(SIGCONT);
}
