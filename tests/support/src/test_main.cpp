// Test main: every test process gets its own private runtime directory so that
// test cases run in parallel never meet in one binder registry or socket folder.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "vyrtest/temp_root.h"

// "KEY=value" entries a test program declares (vyr_test ENV); none by default.
extern const char* const vyr_test_env[] __attribute__((weak));

int main(int argc, char** argv) {
    if (vyr_test_env != nullptr) {
        for (const char* const* kv = vyr_test_env; *kv != nullptr; ++kv) {
            std::string entry(*kv);
            size_t eq = entry.find('=');
            if (eq != std::string::npos) {
                ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 0);
            }
        }
    }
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
