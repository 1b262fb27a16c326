// The mailbox file and its header protocol, with a server thread on its own
// mapping of the same file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "VyrMailbox.h"
#include "vyrtest/temp_root.h"

namespace {

class DbgMailbox : public ::testing::Test {
protected:
    void SetUp() override {
        root.mkdir("/atv");
        ASSERT_EQ(box.open("/atv/.tv"), 0);
        int fd = ::open(root.path("/atv/.tv").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        peer = static_cast<uint8_t*>(::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        ::close(fd);
        ASSERT_NE(peer, MAP_FAILED);
    }
    void TearDown() override {
        if (server.joinable()) {
            server.join();
        }
        if (peer != nullptr && peer != MAP_FAILED) {
            ::munmap(peer, 4096);
        }
    }
    uint32_t word(size_t off) {
        return __atomic_load_n(reinterpret_cast<uint32_t*>(peer + off), __ATOMIC_ACQUIRE);
    }
    void setWord(size_t off, uint32_t v) {
        __atomic_store_n(reinterpret_cast<uint32_t*>(peer + off), v, __ATOMIC_RELEASE);
    }
    // Answers one request with `reply` announced as `len` bytes.
    void serveOnce(std::string reply, uint32_t len) {
        server = std::thread([this, reply, len] {
            while ((word(0) & 1u) == 0) {
                ::usleep(1000);  // the mailbox has no wake-up: its peers poll the header
            }
            seenLen = word(4);
            seen.assign(reinterpret_cast<char*>(peer + 8), seenLen);
            std::memcpy(peer + 8, reply.data(), reply.size());
            setWord(4, len);
            setWord(0, 2u);
        });
    }
    vyrtest::TempRoot root;
    VyrMailbox box;
    uint8_t* peer = nullptr;
    std::thread server;
    std::string seen;
    uint32_t seenLen = 0;
};

TEST_F(DbgMailbox, OwnerOnlyFileSizedBeforeMapping) {
    struct stat st;
    ASSERT_EQ(::stat(root.path("/atv/.tv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 4096);
}

TEST_F(DbgMailbox, RequestAndReply) {
    serveOnce("answer", 6);
    std::vector<uint8_t> reply;
    const uint8_t req[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(box.exchange(req, sizeof req, &reply, 1), 0);
    EXPECT_EQ(std::string(reply.begin(), reply.end()), "answer");
    EXPECT_EQ(seen, std::string("\1\2\3\4\5", 5));
    EXPECT_EQ(seenLen, 5u);
}

TEST_F(DbgMailbox, OversizedRequestOrReplyIsRefused) {
    std::vector<uint8_t> big(VyrMailbox::kMaxPayload + 1, 7);
    std::vector<uint8_t> reply;
    EXPECT_EQ(box.exchange(big.data(), big.size(), &reply, 1), -1);
    EXPECT_EQ(word(0), 0u);  // nothing was posted
    serveOnce("x", 5000);
    EXPECT_EQ(box.exchange(big.data(), 4, &reply, 1), -1);
    EXPECT_TRUE(reply.empty());
}

TEST(DbgMailboxFile, SomeoneElsesFileIsRefused) {
    vyrtest::TempRoot root;
    root.write("/atv/.tv", "");
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand the file to another user";
    }
    ASSERT_EQ(::chown(root.path("/atv/.tv").c_str(), 65534, 65534), 0);
    VyrMailbox box;
    EXPECT_EQ(box.open("/atv/.tv"), -1);
    EXPECT_FALSE(box.isOpen());
}

}  // namespace

// Another process truncating or shrinking the mailbox makes the exchange fail;
// it never faults the shell.
TEST_F(DbgMailbox, TruncatedMailboxIsAnErrorNeverAFault) {
    const std::string file = root.path("/atv/.tv");
    ::munmap(peer, 4096);  // this test's peer works through the file, not a mapping
    peer = nullptr;
    std::vector<uint8_t> reply;
    ASSERT_EQ(::truncate(file.c_str(), 100), 0);  // shrunk before the request
    EXPECT_EQ(box.exchange(reinterpret_cast<const uint8_t*>("ping"), 4, &reply, 1), -1);
    ASSERT_EQ(::truncate(file.c_str(), 4096), 0);
    // Shrunk while waiting for the reply: the peer's mapping is gone too, so it
    // watches the request through the file.
    server = std::thread([&] {
        int fd = ::open(file.c_str(), O_RDONLY);
        uint32_t flags = 0;
        while (::pread(fd, &flags, 4, 0) == 4 && (flags & 1u) == 0) {
            ::usleep(1000);
        }
        ::close(fd);
        EXPECT_EQ(::truncate(file.c_str(), 0), 0);
    });
    EXPECT_EQ(box.exchange(reinterpret_cast<const uint8_t*>("ping"), 4, &reply, 1), -1);
    EXPECT_TRUE(reply.empty());
}
