#include <gtest/gtest.h>

#include <vector>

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

}  // namespace

TEST(EventManager, DeliversToOtherProcessesByClassWithFullPayload) {
    vyrtest::ChildProcess storage, tv;
    ASSERT_TRUE(storage.start({peer(), "listen", "0x170000"}));
    ASSERT_TRUE(tv.start({peer(), "listen", "0x10000", "0x80000"}));
    ASSERT_TRUE(storage.waitForOutput("ready"));
    ASSERT_TRUE(tv.waitForOutput("ready"));

    // A storage table as large as storage sends, and a small TV event.
    std::string out;
    ASSERT_EQ(vyrtest::runToEnd({peer(), "notify", "0x170005", "63000"}, &out), 0) << out;
    EXPECT_EQ(out, "sent 1\n");
    ASSERT_EQ(vyrtest::runToEnd({peer(), "notify", "0x80003", "4"}, &out), 0);
    EXPECT_EQ(out, "sent 1\n");

    unsigned long sum = 0;
    for (unsigned i = 0; i < 63000; ++i) sum += i & 0xff;
    EXPECT_TRUE(storage.waitForOutput("event 170005 63000 " + std::to_string(sum) + "\n"));
    EXPECT_TRUE(tv.waitForOutput("event 80003 4 6\n"));
    // Class filtering: neither saw the other's event.
    EXPECT_EQ(storage.output().find("80003"), std::string::npos);
    EXPECT_EQ(tv.output().find("170005"), std::string::npos);
}

TEST(EventManager, OwnProcessReplacementRemovalAndBadArguments) {
    ASSERT_EQ(EMAL_AddListener(0x60000, other), 0);
    ASSERT_EQ(EMAL_AddListener(0x60000, record), 0);  // replaces
    unsigned char payload[3] = {1, 2, 3};
    EXPECT_EQ(EMAL_Notify(0x60001, payload, sizeof payload), 1);
    payload[0] = 9;  // the notifier may reuse its buffer at once
    ASSERT_TRUE(g_got.waitCount(1));
    EXPECT_EQ(g_got.values()[0].code, 0x60001u);
    EXPECT_EQ(g_got.values()[0].data, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(EMAL_Notify(0x60002, nullptr, 0), 1);
    ASSERT_TRUE(g_got.waitCount(2));

    EXPECT_EQ(EMAL_RemoveListener(0x60000), 0);
    EXPECT_EQ(EMAL_RemoveListener(0x60000), -1);
    EXPECT_EQ(EMAL_Notify(0x60003, payload, 1), 0);

    EXPECT_EQ(EMAL_AddListener(0x10000, nullptr), -1);
    EXPECT_EQ(EMAL_Notify(0x10001, nullptr, 4), -1);
    std::vector<unsigned char> big(EMAL_MAX_DATA_LEN + 1);
    EXPECT_EQ(EMAL_Notify(0x10001, big.data(), static_cast<unsigned>(big.size())), -1);
}

TEST(EventManager, ListenerThatExitedIsDropped) {
    vyrtest::ChildProcess gone;
    ASSERT_TRUE(gone.start({peer(), "listen", "0x1a0000"}));
    ASSERT_TRUE(gone.waitForOutput("ready"));
    EXPECT_EQ(EMAL_Notify(0x1a0001, nullptr, 0), 1);
    gone.stop();
    EXPECT_EQ(EMAL_Notify(0x1a0001, nullptr, 0), 0);
    EXPECT_EQ(EMAL_Notify(0x1a0001, nullptr, 0), 0);
}
