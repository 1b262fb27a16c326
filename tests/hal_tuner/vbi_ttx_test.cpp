// Teletext capture from the slicer's FIFO at <root>/dev/vbi; the device
// seam shows each open and read as it happens.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <functional>
#include <vector>

#include "vyr_hal_vbi.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/vbi.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/vbi_slicer.h"
#include "vyrtest/wait.h"

namespace {

struct Line {
    VYR_VBI_SIG_TYPE_E type;
    std::vector<U8> bytes;
};

vyrtest::Recorder<Line>& lines() {
    static vyrtest::Recorder<Line> r;
    return r;
}

void onLine(VYR_VBI_SIG_TYPE_E type, void* data) {
    auto* block = static_cast<VYR_VBI_ParamsData_s*>(data);
    lines().add(Line{type, std::vector<U8>(block->pData, block->pData + block->uLength)});
}

// What the teletext callback calls into the layer before it records.
std::function<void()>& callInFromCallback() {
    static std::function<void()> f;
    return f;
}

void onLineCallingIn(VYR_VBI_SIG_TYPE_E type, void* data) {
    callInFromCallback()();
    onLine(type, data);
}

class Teletext : public ::testing::Test {
protected:
    void SetUp() override {
        lines().clear();
        VYR_VBIRegisterCallback(onLine);
    }
    void TearDown() override {
        EXPECT_EQ(VYR_VBI_DisConnect(), 0);
        VYR_VBIUnRegisterCallback(onLine);
    }
    void makeSlicer() { ASSERT_TRUE(slicer.make()); }
    void send(const void* bytes, size_t len) { ASSERT_TRUE(slicer.send(bytes, len)); }
    static vbi_data_s record(std::initializer_list<U8> data) {
        vbi_data_s r{};
        r.vbi_type = 1;
        r.nbytes = VBI_DATA_BYTES;
        r.line_num = 7;
        std::copy(data.begin(), data.end(), r.b);
        return r;
    }

    vyrtest::TempRoot root;
    vyrtest::VbiSlicer slicer;
    vyrtest::Recorder<int>& opens = slicer.opens;
    vyrtest::Recorder<ssize_t>& reads = slicer.reads;
    VYR_VBI_SRC_ATTR_S ttx{VYR_VBI_TYPE_TTX, VYR_VBI_SRC_TYPE_TVD};
};

TEST(TeletextTable, InvtabReversesTheBitsOfEveryByte) {
    EXPECT_EQ(invtab[0], 0);
    EXPECT_EQ(invtab[1], 128);
    EXPECT_EQ(invtab[2], 64);
    EXPECT_EQ(invtab[3], 192);
    EXPECT_EQ(invtab[0x80], 0x01);
    EXPECT_EQ(invtab[0x0F], 0xF0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(invtab[invtab[i]], i);
    }
}

TEST_F(Teletext, LinesReachTheCallbackInTransmissionBitOrderAfterAShortRead) {
    makeSlicer();
    ASSERT_EQ(VYR_VBI_Connect(&ttx), 0);
    ASSERT_EQ(VYR_VBI_Connect(&ttx), 0) << "capture already runs";
    vbi_data_s line = record({0x01, 0x80, 0x0F});
    send(&line, 30);
    ASSERT_TRUE(reads.waitFor([](ssize_t n) { return n == 30; }));
    send(&line, sizeof line);
    ASSERT_TRUE(lines().waitCount(1));
    Line got = lines().values()[0];
    EXPECT_EQ(got.type, VYR_VBI_TYPE_TTX);
    ASSERT_EQ(got.bytes.size(), 45u);
    EXPECT_EQ(std::vector<U8>(got.bytes.begin(), got.bytes.begin() + 6),
              (std::vector<U8>{0x00, 0x00, 0x00, 0x80, 0x01, 0xF0}));
    EXPECT_EQ(got.bytes[44], 0x00);
    EXPECT_EQ(lines().size(), 1u) << "the short read gave nothing";
    EXPECT_EQ(opens.size(), 1u) << "one capture thread";

    // Unregistered, the next line is read and dropped.
    VYR_VBIUnRegisterCallback(nullptr);
    size_t before = reads.size();
    send(&line, sizeof line);
    ASSERT_TRUE(reads.waitFor([](ssize_t n) { return n == 52; }));
    ASSERT_TRUE(reads.waitCount(before + 1));
    EXPECT_EQ(VYR_VBI_DisConnect(), 0);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Teletext, OnlyTeletextConnectsAndDisconnectingIdleIsFine) {
    EXPECT_EQ(VYR_VBI_DisConnect(), 0);
    EXPECT_EQ(VYR_VBI_Connect(nullptr), -1);
    VYR_VBI_SRC_ATTR_S captions{VYR_VBI_TYPE_CC_VCHIP, VYR_VBI_SRC_TYPE_TVD};
    EXPECT_EQ(VYR_VBI_Connect(&captions), 0);
    EXPECT_EQ(opens.size(), 0u) << "no capture started";
    // Had captions set the running flag, teletext would start nothing now.
    makeSlicer();
    ASSERT_EQ(VYR_VBI_Connect(&ttx), 0);
    vbi_data_s line = record({0xFF});
    send(&line, sizeof line);
    ASSERT_TRUE(lines().waitCount(1));
    EXPECT_EQ(lines().values()[0].bytes[3], 0xFF);
}

TEST_F(Teletext, ACaptureThatCouldNotOpenIsReclaimedByTheNextConnect) {
    ASSERT_EQ(VYR_VBI_Connect(&ttx), 0);
    ASSERT_TRUE(opens.waitFor([](int fd) { return fd < 0; }));
    makeSlicer();
    // The failed thread clears its flag as it ends; until then a connect
    // finds capture running and starts nothing.
    for (long long end = vyrtest::nowMs() + vyrtest::kWaitMs; opens.size() < 2 && vyrtest::nowMs() < end;) {
        ASSERT_EQ(VYR_VBI_Connect(&ttx), 0);
        opens.waitCount(2, 50);
    }
    ASSERT_EQ(opens.size(), 2u);
    vbi_data_s line = record({0x02});
    send(&line, sizeof line);
    ASSERT_TRUE(lines().waitCount(1));
    EXPECT_EQ(lines().values()[0].bytes[3], 0x40);
    EXPECT_EQ(VYR_VBI_Init(), 0);
    EXPECT_EQ(VYR_VBI_Reset(), 0);
}

// A buffer without room for a line's 42 bytes is refused and the line stays
// for the next read.
TEST_F(Teletext, GetDataRefusesABufferWithoutRoomForALine) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    vyrhost::UniqueFd readEnd(fds[0]);
    vyrhost::UniqueFd writeEnd(fds[1]);
    vbi_data_s line = record({0x11, 0x22});
    ASSERT_EQ(write(writeEnd.get(), &line, sizeof line), static_cast<ssize_t>(sizeof line));
    std::vector<U8> buffer(VBI_DATA_BYTES + 1, 0xEE);
    EXPECT_EQ(PLAT_VBI_GetData(readEnd.get(), nullptr, 8400), -1);
    EXPECT_EQ(PLAT_VBI_GetData(readEnd.get(), buffer.data(), VBI_DATA_BYTES - 1), -1);
    EXPECT_EQ(buffer, std::vector<U8>(VBI_DATA_BYTES + 1, 0xEE));
    ASSERT_EQ(PLAT_VBI_GetData(readEnd.get(), buffer.data(), VBI_DATA_BYTES), VBI_DATA_BYTES);
    EXPECT_EQ(buffer[0], 0x11);
    EXPECT_EQ(buffer[1], 0x22);
    EXPECT_EQ(buffer[VBI_DATA_BYTES], 0xEE) << "nothing past the line";
}

// A disconnect from inside the callback (on the capture thread) ends the
// capture without the thread joining itself; a connect there starts the next.
TEST_F(Teletext, CallbackThatDisconnectsReturnsAndCaptureGoesOnAfterTheNextConnect) {
    makeSlicer();
    struct Case {
        const char* name;
        bool reconnects;
    };
    const Case cases[] = {{"disconnect", false}, {"disconnect and connect", true}};
    ASSERT_EQ(VYR_VBI_Connect(&ttx), 0);
    ASSERT_TRUE(opens.waitCount(1));
    for (const Case& c : cases) {
        bool once = false;
        callInFromCallback() = [&] {
            if (!once) {
                once = true;
                VYR_VBI_DisConnect();
                if (c.reconnects) {
                    VYR_VBI_Connect(&ttx);
                }
            }
        };
        VYR_VBIRegisterCallback(onLineCallingIn);
        size_t before = lines().size();
        size_t opened = opens.size();
        vbi_data_s line = record({0x01});
        send(&line, sizeof line);
        ASSERT_TRUE(lines().waitCount(before + 1)) << c.name;
        if (!c.reconnects) {
            ASSERT_EQ(VYR_VBI_Connect(&ttx), 0) << c.name;
        }
        ASSERT_TRUE(opens.waitCount(opened + 1)) << c.name << ": no new capture";
    }
    callInFromCallback() = [] {};
    VYR_VBIRegisterCallback(onLine);
    size_t before = lines().size();
    vbi_data_s line = record({0x02});
    send(&line, sizeof line);
    ASSERT_TRUE(lines().waitCount(before + 1));
    EXPECT_EQ(lines().values().back().bytes[3], 0x40);
}

}  // namespace
