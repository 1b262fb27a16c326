#define LOG_TAG "Storage@ManagerService"
#include "NetCommandGate.h"

#include <cctype>
#include <cstring>

#include "StorageCmdUtils.h"
#include "StorageLog.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"

namespace storage {
namespace {
constexpr int kMaxCmdLen = 512;
constexpr size_t kMaxOutput = 1024;
constexpr int kNotFound = 127;

// The accepted command lines, compared whole and byte for byte. Each is run
// by its argument vector; the only variable part is the two-character code.
bool acceptedCommand(const std::string& line, storage::Argv* argv) {
    if (line == "/etc/init.d/S45connman restart") {
        *argv = {vyrhost::rootPath("/etc/init.d/S45connman"), "restart"};
    } else if (line == "/etc/init.d/S42wifi restart") {
        *argv = {vyrhost::rootPath("/etc/init.d/S42wifi"), "restart"};
    } else if (line == "wpa_cli scan") {
        *argv = {"wpa_cli", "scan"};
    } else if (line == "wpa_cli p2p_find") {
        *argv = {"wpa_cli", "p2p_find"};
    } else {
        static const std::string kCountry = "iwpriv wlan0 common country_code,";
        if (line.size() != kCountry.size() + 2 || line.compare(0, kCountry.size(), kCountry) != 0 ||
            !std::isalnum(static_cast<unsigned char>(line[kCountry.size()])) ||
            !std::isalnum(static_cast<unsigned char>(line[kCountry.size() + 1])) ||
            static_cast<unsigned char>(line[kCountry.size()]) > 0x7f ||
            static_cast<unsigned char>(line[kCountry.size() + 1]) > 0x7f) {
            return false;
        }
        *argv = {"iwpriv", "wlan0", "common", "country_code," + line.substr(kCountry.size())};
    }
    return true;
}
}  // namespace

int systemCmd(const char* pCmd, int len) {
    if (len >= kMaxCmdLen || len < 0) {
        STORAGE_LOGE("cmd len = %d > MAX(%d)\n", len, kMaxCmdLen);
        return -1;
    }
    if (pCmd == nullptr) {
        return -1;
    }
    char buffer[kMaxCmdLen] = {};
    std::memcpy(buffer, pCmd, strnlen(pCmd, static_cast<size_t>(len)));
    storage::Argv argv;
    if (!acceptedCommand(buffer, &argv)) {
        STORAGE_LOGE("refused command line: %s\n", buffer);
        return -1;
    }
    int rc = storage::call_system(argv);
    // A tool that cannot be started is what the shell reports as "not found".
    return rc < 0 ? kNotFound : rc & 0xff;
}

int systemCmd(const char* pCmd, std::string& str) {
    if (pCmd == nullptr) {
        return -1;
    }
    STORAGE_LOGD("cmd: %s\n", pCmd);
    std::string line(pCmd, strnlen(pCmd, kMaxCmdLen));
    STORAGE_LOGD("cmd: %s, length: %d\n", line.c_str(), static_cast<int>(line.size()));
    storage::Argv argv;
    if (line.size() >= static_cast<size_t>(kMaxCmdLen) || !acceptedCommand(line, &argv)) {
        STORAGE_LOGE("refused command line: %s\n", line.c_str());
        return -1;
    }
    std::string output;
    vyrhost::RunOptions opts;
    opts.output = &output;
    opts.captureStderr = false;  // the output read is the tool's standard output
    if (vyrhost::runProgram(argv, opts) < 0) {
        // The shell would start and print nothing: no output, not a refusal.
        STORAGE_LOGW("cannot start '%s'\n", argv[0].c_str());
        str.clear();
        return 0;
    }
    size_t n = output.size() < kMaxOutput ? output.size() : kMaxOutput;
    str.assign(output.data(), strnlen(output.data(), n));
    return static_cast<int>(n);
}

}  // namespace storage
