#include <gtest/gtest.h>

#include <android/log.h>

#include "vyrhost/console_log.h"
#include "vyrtest/capture.h"

TEST(ConsoleLog, LineFormats) {
    vyrtest::CaptureOutput cap;
    vyrhost::consoleLog(stderr, "Speech", "Error", nullptr, "main", 42, "QuorinClient init failed\n");
    vyrhost::consoleLog(stderr, "VYRMedia", "Info", "src/a/main.cpp", "start", 7, "u32Msg = %d\n\n", 11000);
    __android_log_print(ANDROID_LOG_ERROR, "ATVMW@Amplifier", "volume %d", 30);
    EXPECT_EQ(cap.err(),
              "[Speech][Error][main:42]QuorinClient init failed\n"
              "[VYRMedia][Info][main.cpp][start:7]u32Msg = 11000\n\n"
              "E/ATVMW@Amplifier: volume 30\n");
}
