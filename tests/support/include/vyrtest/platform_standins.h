#pragma once
// The stand-in platform in child processes: the platform's main service
// (quorinplatformd, state under the current VYR_ROOT) and the application and
// surface managers (appmgrd). Tests add both programs and ipccall to their
// dependencies.
#include <string>
#include <vector>

#include "vyrtest/process.h"

namespace vyrtest {

// Waits until the JSON IPC service `name` accepts links.
inline bool waitIpcService(const std::string& name, int timeoutMs = 20000) {
    return runToEnd({builtProgram("ipccall"), "--wait", std::to_string(timeoutMs), name}) == 0;
}

struct PlatformStandIns {
    explicit PlatformStandIns(const std::vector<std::string>& platformArgs = {}) {
        std::vector<std::string> argv = {builtProgram("quorinplatformd")};
        argv.insert(argv.end(), platformArgs.begin(), platformArgs.end());
        platform.start(argv);
        managers.start({builtProgram("appmgrd")});
    }
    ChildProcess platform;
    ChildProcess managers;
};

}  // namespace vyrtest
