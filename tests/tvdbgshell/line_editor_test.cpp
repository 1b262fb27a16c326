// The raw-terminal line editor driven through a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VyrStream.h"
#include "vyrtest/wait.h"

namespace {

const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kMarker = "\x01<end>";

class LineEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        stream.reset(new VyrStream(slave, slave));
        // Everything the editor writes is drained at once, so it never blocks on a full pty.
        drain = std::thread([this] {
            char buf[4096];
            for (;;) {
                ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) {
                    break;
                }
                std::string chunk;
                for (ssize_t i = 0; i < n; ++i) {
                    if (buf[i] != '\r') {
                        chunk += buf[i];
                    }
                }
                output.add(chunk);
            }
        });
    }
    void TearDown() override {
        stream.reset();
        close(slave);  // the drain thread sees the hang-up and ends
        drain.join();
        close(master);
    }
    void type(const std::string& keys) {
        size_t done = 0;
        while (done < keys.size()) {
            ssize_t n = write(master, keys.data() + done, keys.size() - done);
            ASSERT_GT(n, 0);
            done += n;
        }
    }
    std::string line() {
        const char* l = stream->gets();
        return l == nullptr ? "<null>" : l;
    }
    static std::string joined(const std::vector<std::string>& chunks) {
        std::string all;
        for (const std::string& c : chunks) {
            all += c;
        }
        return all;
    }
    // What the editor wrote since the last call, carriage returns left out.
    std::string screen() {
        EXPECT_EQ(write(slave, kMarker.data(), kMarker.size()), (ssize_t)kMarker.size());
        const size_t from = consumed;
        bool seen = output.waitUntil(
            [from](const std::vector<std::string>& v) {
                return joined(v).find(kMarker, from) != std::string::npos;
            },
            20000);
        EXPECT_TRUE(seen) << "no output from the editor";
        std::string all = joined(output.values());
        size_t at = all.find(kMarker, from);
        std::string text = all.substr(from, at == std::string::npos ? std::string::npos : at - from);
        consumed = at == std::string::npos ? all.size() : at + kMarker.size();
        return text;
    }
    int master = -1;
    int slave = -1;
    std::unique_ptr<VyrStream> stream;
    std::thread drain;
    vyrtest::Recorder<std::string> output;  // what the drain thread read, in order
    size_t consumed = 0;                    // how much of it screen() has returned
};

TEST_F(LineEditor, RawModeWhileAliveAndRestoredAfter) {
    struct termios t;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 1);
    stream.reset();
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
}

TEST_F(LineEditor, EchoBackspaceAndControlCharacters) {
    // DEL (the Backspace key of most terminals) erases as backspace does.
    type(
        "\b\bab\bcx\x7f"
        "d\n");
    EXPECT_EQ(line(), "acd");
    EXPECT_EQ(screen(), "ab\b \bcx\b \bd\n");  // backspace on an empty line printed nothing
    type("[x[y\x1bz\n");                       // "[" and ESC are swallowed
    EXPECT_EQ(line(), "xyz");
    // Other control characters are neither echoed nor kept.
    type(
        "a\x0c\x01"
        "b\x7f\x7f\x7f"
        "c\n");
    EXPECT_EQ(line(), "c");
}

TEST_F(LineEditor, HistoryWithArrowKeys) {
    type("one\ntwo\n\n");
    line();
    line();
    EXPECT_EQ(line(), "");  // empty lines are not kept
    screen();
    type(kDown + kUp + kUp + kUp + "\n");  // down at the end and up at the oldest do nothing
    EXPECT_EQ(line(), "one");
    EXPECT_EQ(screen(), "two\b \b\b \b\b \bone\n");
    type("par" + kUp + kDown + kDown + "\n");  // stepping down to the end keeps the shown line
    EXPECT_EQ(line(), "one");
}

TEST_F(LineEditor, UnsupportedKeyLeavesEscapeStateOpen) {
    type("first\n");
    line();
    type("\x1b[1A\n");  // the "1" is taken, then "A" acts as the up arrow
    EXPECT_EQ(line(), "first");
}

TEST_F(LineEditor, TabCompletion) {
    const char* table[] = {"video", "vbi", "audio"};
    stream->RegistTab(table, 3);
    screen();
    type("v\t");
    EXPECT_EQ(line(), "<null>");
    EXPECT_EQ(screen(), "v\nvideo\tvbi\t\n");
    type("i\t\n");  // the typed "v" is kept and shown again
    EXPECT_EQ(line(), "video");
    EXPECT_EQ(screen(),
              "vi"
              "deo\n");
    type("x\t\n");
    EXPECT_EQ(line(), "x");
    type("\t");
    EXPECT_EQ(line(), "<null>");
    EXPECT_EQ(screen(), "x\n\nvideo\tvbi\taudio\t\n");
}

TEST_F(LineEditor, ListingBreaksAfterTenCandidates) {
    std::vector<std::string> names;
    std::vector<const char*> table;
    for (int i = 0; i < 12; ++i) {
        names.push_back("c" + std::to_string(i));
    }
    for (const std::string& n : names) {
        table.push_back(n.c_str());
    }
    stream->RegistTab(table.data(), table.size());
    type("\t");
    EXPECT_EQ(line(), "<null>");
    EXPECT_EQ(screen(), "\nc0\tc1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tc9\t\nc10\tc11\t\n");
}

TEST_F(LineEditor, HistoryKeepsTheLatestTenThousandLines) {
    // Lines l0..l10001: the store keeps l2..l10001, so 10005 steps up stop at l2.
    std::string keys;
    for (int i = 0; i <= 10001; ++i) {
        keys += "l" + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 10005; ++i) {
        keys += kUp;
    }
    keys += "\n";
    std::thread typist([&] { type(keys); });
    for (int i = 0; i <= 10001; ++i) {
        line();
    }
    EXPECT_EQ(line(), "l2");
    typist.join();
}

TEST_F(LineEditor, LongLinesAreCut) {
    std::thread typist([&] { type(std::string(1100, 'a') + "\n"); });
    EXPECT_EQ(line(), std::string(VyrStream::kMaxLine, 'a'));
    typist.join();
}

TEST_F(LineEditor, EndOfInput) {
    type("ab\x04\n\x04");  // Ctrl-D inside a line is dropped, on an empty line the end
    EXPECT_EQ(line(), "ab");
    EXPECT_EQ(line(), "<null>");
    EXPECT_TRUE(stream->isEOF());
}

}  // namespace
