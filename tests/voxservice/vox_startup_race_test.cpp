// Record events from the surface manager while the program starts: the
// manager may call the service's handler as soon as it is registered, before
// the service has its runner. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "QuorinLogger.h"
#include "VoxService.h"
#include "vox_fixture.h"
#include "vyrhost/sleep_seam.h"

#if defined(__SANITIZE_THREAD__)
// The platform and surface-manager clients are process-wide and never
// joined; their reader threads end when the stand-ins stop at the end of the
// test, which ThreadSanitizer would list as leaks. Races are still reported.
extern "C" const char* __tsan_default_options() {
    return "report_thread_leaks=0";
}
#endif

TEST(VoxStartupRace, RecordEventsDuringStartReachTheRunnerWithoutARace) {
    vyrtest::TempRoot root;
    voxtest::Platform platform;
    ASSERT_TRUE(voxtest::waitService("quorin.platform"));
    ASSERT_TRUE(voxtest::waitService("sam"));
    vyrhost::setSleepHook([](uint64_t) {});
    quorin::utils::logger::LoggerSinkManager::instance().setSink([](int, const std::string&) {});

    // Asks the manager for record stops in a loop until start-up is over and
    // one has been delivered after it.
    std::atomic<bool> started{false};
    std::atomic<int> deliveredAfter{0};
    std::thread recorder([&] {
        voxtest::IpcLink sam;
        if (!sam.open("sam")) {
            return;
        }
        Json::Value p(Json::objectValue);
        p["target"] = "VoxService";
        p["evt"] = 1;
        for (int i = 0; i < 200000 && deliveredAfter.load() == 0; ++i) {
            bool after = started.load();
            bool ok = false;
            sam.call("record", p, &ok);
            if (ok && after) {
                ++deliveredAfter;
            }
        }
    });
    int rc = quorin::service::VoxServiceMain(false);
    started = true;
    recorder.join();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(deliveredAfter.load(), 1);
    // The last event reaches the runner.
    auto handler = quorin::service::VoxService::Instance()->getEventHandler();
    ASSERT_TRUE(handler);
    auto done = std::make_shared<vyrtest::Gate>();  // the runner may still be inside open()
    handler->PostTask([done] { done->open(); }, "");
    EXPECT_TRUE(done->wait());
    quorin::utils::logger::LoggerSinkManager::instance().setSink(nullptr);
    vyrhost::setSleepHook(nullptr);
}
