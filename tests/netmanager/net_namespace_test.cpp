// vyrtest::NetNamespace: two private namespaces joined by a veth pair (root).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "vyrtest/net_namespace.h"

namespace {

ino_t netInode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(NetNamespace, VethPairJoinsTwoNamespacesAndEndsWithThem) {
    std::string why;
    if (!vyrtest::NetNamespace::supported(&why)) {
        GTEST_SKIP() << why;
    }
    std::string out;
    pid_t holders[2] = {-1, -1};
    {
        vyrtest::NetNamespace a, b;
        ASSERT_TRUE(a.start());
        ASSERT_TRUE(b.start());
        holders[0] = a.pid();
        holders[1] = b.pid();
        EXPECT_NE(netInode("/proc/self/ns/net"), netInode(a.path()));
        ASSERT_TRUE(a.addVeth({"vyra0", "02:00:0a:e7:4e:01", "10.231.78.1/24"},
                              {"vyrb0", "02:00:0a:e7:4e:02", "10.231.78.2/24"}, &b));
        ASSERT_EQ(0, b.run({"ip", "-o", "link", "show", "vyrb0"}, &out)) << out;
        EXPECT_NE(std::string::npos, out.find("02:00:0a:e7:4e:02"));
        ASSERT_EQ(0, a.run({"ip", "-o", "link", "show", "lo"}, &out));
        EXPECT_NE(std::string::npos, out.find("UP"));
        EXPECT_EQ(0, a.run({"ping", "-c", "1", "-W", "10", "10.231.78.2"}, &out)) << out;
        EXPECT_NE(0, vyrtest::runToEnd({"ip", "link", "show", "vyra0"}, &out)) << "not in this namespace";

        // The calling thread moves in; the process's other threads stay.
        ASSERT_TRUE(a.enter());
        EXPECT_EQ(netInode(a.path()), netInode("/proc/thread-self/ns/net"));
    }
    for (pid_t holder : holders) {
        EXPECT_NE(0, ::kill(holder, 0)) << "holder " << holder << " outlived its object";
    }
}

}  // namespace
