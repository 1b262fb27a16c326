#include "uart_console.h"

#include <csignal>
#include <log/log.h>
#include <sstream>

#include "vyrhost/device_seam.h"
#include "vyrhost/program_runner.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@uart"

namespace uartconsole {
namespace {

// Bytes of a listing's answer read at most.
constexpr size_t kListingLimit = 128;

struct Step {
    const char* cmd;   // the board's shell line, for the log
    const char* done;  // logged when the step killed
};
const Step kSteps[] = {
    {"ps x | grep \"\\-/bin/sh\" | grep -v grep | awk '{print $1}'", "kill -/bin/sh\n"},
    {"ps x | grep \"\\-sh$\" | grep -v grep | awk '{print $1}'", "kill -sh\n"},
    {"ps x | grep \"/sbin/getty\" | grep -v grep | grep \"console\" | awk '{print $1}'", "kill getty\n"},
};

bool contains(const std::string& line, const char* part) {
    return line.find(part) != std::string::npos;
}

bool endsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

bool matches(int step, const std::string& line) {
    if (contains(line, "grep")) {
        return false;
    }
    switch (step) {
        case 0:
            return contains(line, "-/bin/sh");
        case 1:
            return endsWith(line, "-sh");
        default:
            return contains(line, "/sbin/getty") && contains(line, "console");
    }
}

}  // namespace

std::string selectPids(int step, const std::string& listing) {
    std::istringstream lines(listing);
    std::string line;
    std::string pids;
    while (std::getline(lines, line)) {
        if (!matches(step, line)) {
            continue;
        }
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        pids += first + "\n";
    }
    return pids;
}

std::vector<int> completePids(const std::string& pids) {
    std::vector<int> ids;
    size_t start = 0;
    for (size_t end = pids.find('\n'); end != std::string::npos; end = pids.find('\n', start)) {
        std::string id = pids.substr(start, end - start);
        start = end + 1;
        if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // 0 is no process: kill(0) would reach our own group.
        if (int pid = std::stoi(id); pid > 0) {
            ids.push_back(pid);
        }
    }
    return ids;
}

// The listing runs as `ps x` by argument vector and is filtered here: the
// same ids as the shell line, without a shell.
S32 stopConsole() {
    for (int step = 0; step < 3; ++step) {
        std::string listing;
        vyrhost::RunOptions options;
        options.output = &listing;
        options.captureStderr = false;
        if (vyrhost::runProgram({"ps", "x"}, options) < 0) {
            ALOGE("[func: %s][line: %d], popen fail\n", __func__, __LINE__);
            continue;
        }
        std::string pids = selectPids(step, listing).substr(0, kListingLimit);
        if (pids.empty()) {
            ALOGD("[func: %s][line: %d], cmd = [%s], pid canot get\n", __func__, __LINE__, kSteps[step].cmd);
            continue;
        }
        ALOGD("[func: %s][line: %d], cmd = [%s], pid = %s\n", __func__, __LINE__, kSteps[step].cmd,
              pids.c_str());
        for (int pid : completePids(pids)) {
            vyrhost::deviceKill(pid, SIGKILL);
        }
        ALOGD("%s", kSteps[step].done);
        ALOGD("stop console success\n");
        return 0;
    }
    ALOGE("stop console fail\n");
    return -1;
}

}  // namespace uartconsole
