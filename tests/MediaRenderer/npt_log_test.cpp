// The UPnP layer's log configuration: the program's "plist:" text, refusals
// that leave the settings alone, and lines written only at or above the level.
#include <gtest/gtest.h>

#include "npt_log.h"
#include "vyrtest/capture.h"

namespace {

const char kProgramConfig[] =
    "plist:.level=INFO;.handlers=ConsoleHandler;.ConsoleHandler.outputs=2;.ConsoleHandler.colors=false;"
    ".ConsoleHandler.filter=59";

TEST(NptLog, ProgramConfigurationLogsInfoToStandardError) {
    ASSERT_EQ(NPT_SUCCESS, NPT_LogManager::Configure(kProgramConfig));
    EXPECT_EQ(NPT_LOG_LEVEL_INFO, NPT_LogManager::Level());
    EXPECT_EQ(2, NPT_LogManager::Outputs());

    vyrtest::CaptureFd err(2);
    vyrtest::CaptureFd out(1);
    NPT_LOG_INFO("start %d", 7);
    NPT_LOG_FINE("hidden");
    std::string written = err.finish();
    EXPECT_NE(std::string::npos, written.find("INFO: start 7")) << written;
    EXPECT_EQ(std::string::npos, written.find("hidden")) << written;
    EXPECT_EQ("", out.finish());
}

TEST(NptLog, BadConfigurationsChangeNothing) {
    ASSERT_EQ(NPT_SUCCESS, NPT_LogManager::Configure("plist:.level=FINE;.ConsoleHandler.outputs=1"));
    const char* const bad[] = {nullptr, ".level=INFO", "plist:.level=LOUD",
                               "plist:.level=INFO;.ConsoleHandler.outputs=9",
                               "plist:.level=INFO;.ConsoleHandler.outputs=x"};
    for (const char* config : bad) {
        EXPECT_EQ(NPT_FAILURE, NPT_LogManager::Configure(config)) << (config ? config : "null");
        EXPECT_EQ(NPT_LOG_LEVEL_FINE, NPT_LogManager::Level());
        EXPECT_EQ(1, NPT_LogManager::Outputs());
    }
    // Levels by number too; unknown keys are no error.
    EXPECT_EQ(NPT_SUCCESS, NPT_LogManager::Configure("plist:.level=500;.other=1"));
    EXPECT_EQ(NPT_LOG_LEVEL_WARNING, NPT_LogManager::Level());
}

}  // namespace
