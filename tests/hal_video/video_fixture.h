#pragma once
// What the video controller's switching, geometry and key tests share: a
// fixture root, stand-ins of the outside programs as real scripts, the sleep
// seam recorded, and the module state set back between cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "VyrInternalHal.h"
#include "amlapi_video.h"
#include "videoctrl_state.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sim.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace videotest {

namespace sim = vyrsoc::sim;

inline VyrCommonVideoCtrlInterface* ctrl() {
    return VyrInternalHal::getCommonVideoCtrlInterface();
}

// The module state a case may leave behind when cases share one process.
inline void resetModuleState() {
    std::memset(&cur_sig_info, 0, sizeof cur_sig_info);
    m_is_decoder_start = 0;
    mGameModeStatus = 0;
    bFreeze = 0;
    bIsPanelAutoFrameRate = 0;
}

inline void setSignal(tvin_sig_fmt_t fmt, tvin_sig_status_t status, unsigned int fps) {
    sim::tvin().edit([&](sim::TvinState& s) {
        s.signal.fmt = fmt;
        s.signal.status = status;
        s.signal.fps = fps;
    });
}

// The lines of a file under the root (none when it does not exist).
inline std::vector<std::string> fileLines(const vyrtest::TempRoot& root, const std::string& devicePath) {
    std::vector<std::string> lines;
    if (!root.exists(devicePath)) {
        return lines;
    }
    std::string text = root.read(devicePath);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Writes an executable shell script at `devicePath` under the root.
inline void writeScript(const vyrtest::TempRoot& root, const std::string& devicePath,
                        const std::string& body) {
    std::string path = root.write(devicePath, "#!/bin/sh\n" + body);
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

class VideoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        resetModuleState();
        vyrhost::setSleepHook([this](uint64_t us) { sleeps.add(us); });
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "/usr/bin:/bin";
        m_bin = root.mkdir("/bin");
        setenv("PATH", (m_bin + ":" + m_oldPath).c_str(), 1);
        // The compositor tool: one line of arguments and one of its runtime folder per call.
        writeScript(root, "/bin/westeros-gl-console",
                    "echo \"$*|$XDG_RUNTIME_DIR\" >> '" + root.path("/compositor.log") + "'\n");
    }
    void TearDown() override {
        joinHotPlugThread();
        vyrhost::setSleepHook({});
        setenv("PATH", m_oldPath.c_str(), 1);
        sim::reset();
    }
    // The compositor calls so far, "set mode 1920x1080x60|/run" each.
    std::vector<std::string> compositorCalls() const { return fileLines(root, "/compositor.log"); }
    // Functions of the SoC log that belong to `names`, in order.
    static std::vector<std::string> callsAmong(const std::vector<std::string>& names) {
        std::vector<std::string> picked;
        for (const std::string& function : sim::functionsCalled()) {
            for (const std::string& name : names) {
                if (function == name) {
                    picked.push_back(function);
                }
            }
        }
        return picked;
    }

    vyrtest::TempRoot root;
    vyrtest::Recorder<uint64_t> sleeps;  // microseconds, from any thread
    std::string m_bin;

private:
    std::string m_oldPath;
};

}  // namespace videotest
