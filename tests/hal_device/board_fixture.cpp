#include "board_fixture.h"

#include "amlapi_device.h"
#include "vyr_hal_audioctrl.h"
#include "vyrflasheep.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sim.h"

namespace boardtest {

std::vector<std::string> log(const std::vector<std::string>& only) {
    std::vector<std::string> lines;
    for (const vyrsoc::sim::Call& call : vyrsoc::sim::calls()) {
        bool wanted = only.empty();
        for (const std::string& fn : only) {
            wanted = wanted || fn == call.function;
        }
        if (wanted) {
            lines.push_back(call.function + "(" + call.args + ")");
        }
    }
    return lines;
}

void Board::SetUp() {
    vyrsoc::sim::reset();
    onSleep(nullptr);
    vyrhost::setRunHook([this](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        std::string text;
        for (const std::string& arg : argv) {
            text += (text.empty() ? "" : " ") + arg;
        }
        vyrsoc::sim::record("run", text);
        std::lock_guard<std::mutex> hold(mLock);
        mRuns.push_back(argv);
        return 0;
    });
    oLdHeadPhoneStatus = VYR_FALSE;
    ASSERT_EQ(VyrFlashEepOpen(), 0);
}

void Board::TearDown() {
    vyrhost::setSleepHook(nullptr);
    vyrhost::setRunHook(nullptr);
    VyrFlashEepClose();
    vyrsoc::sim::reset();
}

void Board::setByte(U32 address, U8 value) {
    ASSERT_EQ(VyrFlashEepWriteByte(address, value), 0) << address;
}

U8 Board::byteAt(U32 address) {
    U8 value = 0xEE;
    EXPECT_EQ(VyrFlashEepReadByte(address, &value), 0) << address;
    return value;
}

void Board::setEnv(const std::string& lines) {
    root().write("/dev/ubootenv", lines);
}

std::string Board::env(const std::string& key) {
    char value[DEV_UBOOTENV_VALUE_SIZE] = {0};
    if (DevGetUbootEnv(key.c_str(), value) != 0) {
        return "(unset)";
    }
    return value;
}

std::vector<std::vector<std::string>> Board::runs() {
    std::lock_guard<std::mutex> hold(mLock);
    return mRuns;
}

void Board::onSleep(std::function<void(uint64_t)> hook) {
    if (!hook) {
        hook = [](uint64_t us) { vyrsoc::sim::record("sleep", std::to_string(us / 1000) + "ms"); };
    }
    vyrhost::setSleepHook(std::move(hook));
}

}  // namespace boardtest
