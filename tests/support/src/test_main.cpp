// Test main: every test process gets its own private runtime directory so that
// test cases run in parallel never meet in one binder registry or socket folder.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "vyrtest/temp_root.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<vyrtest::TempDir> runtime;
    if (std::getenv("VYR_RUNTIME_DIR") == nullptr) {
        runtime.reset(new vyrtest::TempDir());
        ::setenv("VYR_RUNTIME_DIR", runtime->dir().c_str(), 1);
    }
    int rc = RUN_ALL_TESTS();
    return rc;
}
