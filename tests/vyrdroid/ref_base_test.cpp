// Strong and weak references, and the two string types.
#include <utils/RefBase.h>
#include <utils/String16.h>
#include <utils/String8.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace android;

namespace {

struct Tracked : public RefBase {
    explicit Tracked(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Tracked() override { --*m_alive; }
    void onFirstRef() override { ++firstRefs; }
    int firstRefs = 0;
    int* m_alive;
};

TEST(RefBaseTest, ObjectGoesWithItsLastStrongReference) {
    int alive = 0;
    wp<Tracked> weak;
    {
        sp<Tracked> a = new Tracked(&alive);
        EXPECT_EQ(a->firstRefs, 1);
        sp<Tracked> b = a;
        weak = a;
        EXPECT_EQ(a->getStrongCount(), 2);
        EXPECT_EQ(weak.promote(), a);
        EXPECT_TRUE(weak == a);
        EXPECT_TRUE(a == weak);
        a.clear();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(weak.promote(), nullptr);
}

TEST(RefBaseTest, WeakOnlyObjectGoesWithItsLastWeakReference) {
    int alive = 0;
    {
        wp<Tracked> weak = new Tracked(&alive);
        EXPECT_EQ(alive, 1);
        // The first strong reference may come through the weak one.
        sp<Tracked> s = weak.promote();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->firstRefs, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefBaseTest, PromoteRacesWithRelease) {
    for (int round = 0; round < 200; ++round) {
        int alive = 0;
        sp<Tracked> s = new Tracked(&alive);
        wp<Tracked> w = s;
        std::atomic<bool> go{false};
        std::thread t([&] {
            while (!go.load()) {
            }
            sp<Tracked> p = w.promote();
            if (p != nullptr) {
                EXPECT_GE(p->getStrongCount(), 1);
            }
        });
        go = true;
        s.clear();
        t.join();
        EXPECT_EQ(alive, 0);
    }
}

TEST(StringTest, ConversionsBetweenWidths) {
    const char* utf8 = "TVBaseService \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    String16 wide(utf8);
    EXPECT_EQ(wide.size(), 14u + 1 + 1 + 2);
    EXPECT_EQ(wide.c_str()[14], u'\u00e9');
    EXPECT_EQ(String8(wide), String8(utf8));
    EXPECT_EQ(String16("media.quorin"), String16(u"media.quorin"));
    // Invalid bytes become replacement characters, nothing is dropped silently.
    String16 bad(
        "a\xff"
        "b");
    EXPECT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad.c_str()[1], u'\ufffd');
    EXPECT_EQ(String16(static_cast<const char*>(nullptr)).size(), 0u);
}

TEST(StringTest, String8Formatting) {
    String8 s = String8::format("%s=%d", "n", 5);
    s.appendFormat(",%03d", 7);
    s += "!";
    EXPECT_EQ(s, String8("n=5,007!"));
    EXPECT_EQ(s.find("007"), 4);
    EXPECT_EQ(s.find("x"), -1);
    EXPECT_STREQ(s.c_str(), "n=5,007!");
}

}  // namespace
