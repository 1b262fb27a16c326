#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "eb_protocol.h"
#include "vyrtest/capture.h"

namespace {

std::string hexOf(const char* buf, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) {
        char b[3];
        snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(buf[i]));
        out += b;
    }
    return out;
}

}  // namespace

TEST(EarBackFrame, MicVolumeFrameHasTheWireBytes) {
    const char payload[] = "setMicVolume=256;";
    char frame[EB_CTRL_MESSAGE_CAPACITY];
    memset(frame, 0x55, sizeof frame);
    int len =
        composeMessage(EB_PROTOCOL_CATEGORY_CTRL, MSG_AEF_SUB_CMD_SWITCH, payload, 17, frame, sizeof frame);
    ASSERT_EQ(len, 38);
    EXPECT_EQ(hexOf(frame, len),
              "436c6172766f7854756e696e67"
              "01"
              "00"
              "0015"
              "00"
              "01"
              "7365744d6963566f6c756d653d3235363b"
              "ae"
              "fb");
    // The rest of the buffer is zero-filled.
    EXPECT_EQ(frame[len], 0);
    EXPECT_EQ(frame[sizeof frame - 1], 0);
}

TEST(EarBackFrame, ParameterFrameCarriesTheSceneAndTheSameCheckBytes) {
    char frame[EB_PARAMS_MESSAGE_CAPACITY];
    int len = packageParamsMessage(EB_SCENE_GLOBAL, "ECHO_VOL=40;", frame, sizeof frame);
    const std::string payload = "sceneId=255;ECHO_VOL=40;";
    ASSERT_EQ(len, static_cast<int>(payload.size()) + 21);
    EXPECT_EQ(std::string(frame + 19, payload.size()), payload);
    EXPECT_EQ(hexOf(frame + 15, 4), "001c0100");  // length n + 4, category 1, sub-command 0
    EXPECT_EQ(hexOf(frame + len - 2, 2), "aefb");
}

TEST(EarBackFrame, ComposeRefusesFramesPastItsCapacity) {
    char frame[64];
    const char payload[44] = {};
    struct Case {
        int n;
        int capacity;
        int expect;
    } cases[] = {
        {43, 64, 64}, {44, 64, -1}, {0, 21, 21}, {0, 20, -1}, {-1, 64, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeMessage(0, 1, payload, c.n, frame, c.capacity), c.expect)
            << c.n << "/" << c.capacity;
    }
}

TEST(EarBackFrame, KeyValueListOver1000CharactersIsRefused) {
    char frame[EB_PARAMS_MESSAGE_CAPACITY];
    std::string list(1000, 'a');
    EXPECT_EQ(packageParamsMessage(1, list.c_str(), frame, sizeof frame), 1000 + 10 + 21);
    list += 'a';
    vyrtest::CaptureOutput out;
    EXPECT_EQ(packageParamsMessage(1, list.c_str(), frame, sizeof frame), -1);
    EXPECT_NE(out.out().find("message to large! 1001"), std::string::npos);
}

TEST(EarBackFrame, PairThatDoesNotFitIsSkipped) {
    char list[24] = "A=1;";
    EXPECT_EQ(appendParam(list, sizeof list, "B", 22), 0);
    vyrtest::CaptureOutput out;
    EXPECT_EQ(appendParam(list, sizeof list, "LONG_NAME", 123456), -1);
    EXPECT_EQ(appendParam(list, sizeof list, "C", 3), 0);
    EXPECT_STREQ(list, "A=1;B=22;C=3;");
    EXPECT_NE(out.out().find("not enough space to hold for LONG_NAME"), std::string::npos);
}
