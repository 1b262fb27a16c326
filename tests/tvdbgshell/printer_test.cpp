// Reply printer formats against golden text, and the request encoding of
// parameter formats against golden bytes.
#include <gtest/gtest.h>

#include <binder/Parcel.h>

#include <cstdio>
#include <cstring>

#include "Printer.h"
#include "VyrParamEncoder.h"
#include "vyrtest/capture.h"

namespace {

const std::string kSep(27, '=');

std::vector<std::string> printed(android::Parcel& reply, const char* format,
                                 const std::vector<std::string>& tags, int* rc) {
    reply.setDataPosition(0);  // the written parcel is read from its start
    Printer p(reply);
    *rc = p.fmt(format, tags);
    return p.lines();
}

TEST(DbgPrinter, Formats) {
    android::Parcel reply;
    reply.writeInt32(-7);
    reply.writeInt64(-5000000000LL);
    reply.writeInt32(10);
    reply.writeFloat(1.5f);
    reply.writeDouble(2.25);
    reply.writeCString("text");
    int rc;
    auto lines = printed(reply, "dDHfFsS", {"a=", "b=", "c=", "d=", "e=", "f=", "g="}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         kSep, "a=-7\tb=-5000000000\tc=0x0A\td=1.500000\te=2.250000\tf=text\t", kSep}));
}

TEST(DbgPrinter, LargeValuesPrintInFull) {
    android::Parcel reply;
    reply.writeDouble(-1e300);
    reply.writeFloat(3.0e38f);
    int rc;
    auto lines = printed(reply, "Ff", {"g=", "h="}, &rc);
    EXPECT_EQ(rc, 0);
    char d[400], f[64];
    std::snprintf(d, sizeof d, "%lf", -1e300);
    std::snprintf(f, sizeof f, "%f", static_cast<double>(3.0e38f));
    ASSERT_GT(std::strlen(d), 300u);
    EXPECT_EQ(lines, (std::vector<std::string>{kSep, std::string("g=") + d + "\th=" + f + "\t", kSep}));
}

TEST(DbgPrinter, RecordsRepeatWhileDataRemains) {
    android::Parcel reply;
    for (int v : {1, 2, 3, 4}) {
        reply.writeInt32(v);
    }
    int rc;
    EXPECT_EQ(printed(reply, "dd", {"min", "max"}, &rc),
              (std::vector<std::string>{kSep, "min1\tmax2\t", "min3\tmax4\t", kSep}));
    EXPECT_EQ(rc, 0);
}

TEST(DbgPrinter, StatusOnlyAndFormatsThatReadNothing) {
    android::Parcel empty;
    int rc;
    EXPECT_EQ(printed(empty, "d", {"x"}, &rc), (std::vector<std::string>{kSep, kSep}));
    android::Parcel data;
    data.writeInt32(1);
    data.writeInt32(2);
    // More letters than tags: the extra letter is never read. "S" reads nothing: one record.
    EXPECT_EQ(printed(data, "dd", {"only"}, &rc),
              (std::vector<std::string>{kSep, "only1\t", "only2\t", kSep}));
    android::Parcel still;
    still.writeInt32(1);
    EXPECT_EQ(printed(still, "S", {"t"}, &rc), (std::vector<std::string>{kSep, "", kSep}));
}

TEST(DbgPrinter, Rejects) {
    android::Parcel reply;
    reply.writeInt32(1);
    reply.writeInt32(2);
    int rc;
    EXPECT_TRUE(printed(reply, "", {"t"}, &rc).empty());
    EXPECT_EQ(rc, -1);
    EXPECT_TRUE(printed(reply, nullptr, {"t"}, &rc).empty());
    EXPECT_EQ(rc, -1);
    EXPECT_TRUE(printed(reply, "d", {}, &rc).empty());
    EXPECT_EQ(rc, -1);
    // An unknown letter stops with -1 in the first record: the flush prints no separators.
    android::Parcel two;
    two.writeInt32(1);
    two.writeInt32(2);
    two.setDataPosition(0);
    Printer p(two);
    EXPECT_EQ(p.fmt("dx", {"a", "b"}), -1);
    vyrtest::CaptureFd out(1);
    p.flush();
    EXPECT_EQ(out.finish(), "");
}

TEST(DbgPrinter, HistogramLegendInTheThirtyThirdRecord) {
    android::Parcel reply;
    for (int i = 0; i < 34; ++i) {
        reply.writeInt32(i);
    }
    int rc;
    auto lines = printed(reply, "d", {"brightness histogram"}, &rc);
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[32], "brightness histogram31\t");
    EXPECT_EQ(lines[34], "brightness histogram33\t");
    const std::string& legend = lines[33];
    EXPECT_NE(legend.find('\n'), std::string::npos);
    EXPECT_NE(legend.find("8:red"), std::string::npos);
    EXPECT_EQ(legend.substr(legend.size() - 19), "get the pattern:32\t");
}

TEST(DbgPrinter, MissingStringTerminatorPrintsEmpty) {
    android::Parcel reply;
    const uint8_t raw[] = {'a', 'b', 'c', 'd'};
    reply.setData(raw, sizeof raw);
    int rc;
    auto lines = printed(reply, "s", {"s="}, &rc);
    EXPECT_EQ(lines, (std::vector<std::string>{kSep, "s=\t", kSep}));
}

std::string hex(const android::Parcel& p) {
    std::string out;
    char b[4];
    for (size_t i = 0; i < p.dataSize(); ++i) {
        snprintf(b, sizeof b, "%02x", p.data()[i]);
        out += b;
    }
    return out;
}

TEST(DbgParams, GoldenBytes) {
    struct Case {
        const char* format;
        const char* words;
        int rc;
        const char* bytes;
    } cases[] = {
        {"ddd", "10 0x10 010 ", VYR_PARAM_OK,
         "0a000000"
         "10000000"
         "08000000"},
        {"d", "0xffffffff ", VYR_PARAM_OK, "ffffffff"},
        {"D", "-2 ", VYR_PARAM_OK, "feffffffffffffff"},
        {"fF", "1.5 -2 ", VYR_PARAM_OK,
         "0000c03f"
         "00000000000000c0"},
        {"s", "abcd ", VYR_PARAM_OK, "6162636400000000"},
        {"dS", "7 8 ", VYR_PARAM_OK, "07000000"},
        {"Ad", "0x20 2 5 6 9 ", VYR_PARAM_OK,
         "20000000"
         "02000000"
         "05000000"
         "06000000"},
        {"A", "1 0 ", VYR_PARAM_OK,
         "01000000"
         "00000000"},
        {"", "extra words ", VYR_PARAM_OK, ""},
        {"A", "0x20 3 5 6 ", VYR_PARAM_PARSE_ERR, nullptr},
        {"A", "0x20 -1 ", VYR_PARAM_PARSE_ERR, nullptr},
        {"A", "0x20 2 5 x ", VYR_PARAM_PARSE_ERR, nullptr},
        {"dd", "1 ", VYR_PARAM_PARSE_ERR, nullptr},
        {"d", "12abc ", VYR_PARAM_PARSE_ERR, nullptr},
        {"d", "0x100000000 ", VYR_PARAM_PARSE_ERR, nullptr},
        {"f", "1.5x ", VYR_PARAM_PARSE_ERR, nullptr},
        {"s", " ", VYR_PARAM_PARSE_ERR, nullptr},
        {"dq", "1 2 ", VYR_PARAM_FORMAT_ERR, nullptr},
    };
    for (const Case& c : cases) {
        android::Parcel req;
        EXPECT_EQ(encodeParams(c.format, c.words, req), c.rc) << c.format << " / " << c.words;
        if (c.bytes != nullptr) {
            EXPECT_EQ(hex(req), c.bytes) << c.format << " / " << c.words;
        }
    }
}

}  // namespace
