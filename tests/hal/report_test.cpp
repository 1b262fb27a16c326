// The exact console lines of the layer's reports and the default-answer
// convention every default class builds on.
#include <gtest/gtest.h>

#include <string>

#include "vyrhal_report.h"
#include "vyrtest/capture.h"

namespace {

const std::string kRed = "\033[31m File:";
const std::string kReset = "\033[0m";

std::string marker(const char* func, int line) {
    return kRed + __FILE__ + ",Func:" + func + ",Line:" + std::to_string(line) + ":";
}

// A default operation with an output pointer, written the way the area
// default classes write theirs.
const int kCheckLine = __LINE__ + 2;
S32 getLevel(S32* level) {
    VYRHAL_CHECK_PTR(level);
    return VYRHAL_DEFAULT_ANSWER("Common_flash");
}
const int kAnswerLine = kCheckLine + 1;

const int kRefuseLine = __LINE__ + 2;
S32 setAspect(S32 aspect) {
    VYRHAL_REFUSE_IF((13 <= aspect) || (0 > aspect));
    return 0;
}

}  // namespace

TEST(Report, DefaultOperationLogsItsLineAndAnswersNotSupported) {
    S32 level = 5;
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(-2, getLevel(&level));
    EXPECT_EQ("[I:ATVMW@Common_flash]function: getLevel ,line " + std::to_string(kAnswerLine) + "\n\n",
              out.finish());
    EXPECT_EQ(5, level);
}

TEST(Report, NullOutputPointerGivesTheRedReportAndMinusOneBeforeTheDefaultLine) {
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(-1, getLevel(nullptr));
    EXPECT_EQ(
        marker("getLevel", kCheckLine) + "[getLevel," + std::to_string(kCheckLine) + "] null ptr!" + kReset,
        out.finish());
}

TEST(Report, RefusedArgumentNamesTheFailedCondition) {
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(-1, setAspect(13));
    EXPECT_EQ(0, setAspect(12));
    EXPECT_EQ(marker("setAspect", kRefuseLine) + "[setAspect," + std::to_string(kRefuseLine) +
                  "](13 <= aspect) || (0 > aspect) assert fail!" + kReset,
              out.finish());
}

TEST(Report, InvalidSourceAndPlainLines) {
    vyrtest::CaptureFd out(1);
    vyrhal::reportInvalidSource("video.cpp", "setSource", 42);
    vyrhal::printLine("[I:VYRHALDBG][%s] %s\n", "f", std::string(600, 'x').c_str());
    EXPECT_EQ(kRed + "video.cpp,Func:setSource,Line:42:invalid source" + kReset + "[I:VYRHALDBG][f] " +
                  std::string(600, 'x') + "\n",
              out.finish());
}
