#include "vyrutils/vyr_system_cmd.h"

#include "vyrhost/program_runner.h"

int VyrSystemCmd(const char* cmdline) {
    if (cmdline == nullptr) {
        return -1;
    }
    vyrhost::RunOptions options;
    options.captureStderr = false;
    return vyrhost::runProgram({"/bin/sh", "-c", cmdline}, options);
}
