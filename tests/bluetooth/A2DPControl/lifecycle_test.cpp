// Construction and destruction order of the control.
#include "a2dp_fixture.h"

namespace a2dptest {
namespace {

TEST_F(A2dpTest, ConstructionQueriesInitsRegistersThenStartsTheThread) {
    vyrtest::Recorder<bool> threadAtRegister;
    audiostandin::onA2dpCall([&](const std::string& name) {
        harness().events.add("a2dp:" + name);
        if (name == "register_callback")
            threadAtRegister.add(ControlSeam::threadStarted(*ControlSeam::instance()));
    });
    EXPECT_EQ(ControlSeam::instance(), nullptr);
    Control& c = control();
    EXPECT_EQ(ControlSeam::instance(), &c);
    EXPECT_EQ(harness().events.values(),
              (std::vector<std::string>{"run:ps -ef", "a2dp:a2dp_ctl_init", "a2dp:register_callback"}));
    EXPECT_EQ(threadAtRegister.values(), std::vector<bool>{false});
    EXPECT_TRUE(ControlSeam::threadStarted(c));
    audiostandin::onA2dpCall(nullptr);
}

// At process exit: the capture thread is joined (and has unloaded the audio
// device) before a2dp_ctl_delinit.
TEST_F(A2dpTest, DestructionJoinsThenDelinits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            audiostandin::onA2dpCall([](const std::string& name) {
                if (name == "a2dp_ctl_delinit") {
                    std::fprintf(stderr, "delinit: thread %d, unloads %d\n",
                                 ControlSeam::threadStarted(*ControlSeam::instance()) ? 1 : 0,
                                 audiostandin::halUnloads());
                }
            });
            startCapturing();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "delinit: thread 0, unloads 1\n");
}

}  // namespace
}  // namespace a2dptest
